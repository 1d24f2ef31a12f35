// The fixture of the import tests: the register tests' database and declarant, a source folder
// with files written in Windows-1252, an engine run per kind and readers of what it left.
#pragma once

#include "Ansi.h"
#include "Entorno.h"
#include "Estado_Transferencia.h"
#include "Formatos.h"
#include "Recordset.h"
#include "Transferencia.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <unistd.h>

#include <cstdio>

#include <functional>
#include <string>
#include <vector>

// Records what the engine shows and lets a test act before a given row.
class Vista_Prueba : public Vista_Transferencia {
public:
    void Muestra_Contadores(const std::string &t, const std::string &r) override
    {
        transferidos = t;
        rechazados = r;
    }
    void Habilita_Aceptar(bool h) override { aceptar = h; if (!h) vecesDeshabilitado++; }
    void Procesa_Eventos() override
    {
        ++filas;
        if (antesDeFila) antesDeFila(filas);
    }
    std::string transferidos, rechazados;
    bool aceptar = true;
    int vecesDeshabilitado = 0;
    int filas = 0;
    std::function<void(int)> antesDeFila;
};

class Importacion : public Entorno {
public:
    explicit Importacion(const std::string &periodo = "2003") : Entorno(periodo)
    {
        PS_Ruta_Rpt = env->path() + "RPT";
        estado.sDirectorio = origen.path().toStdString();
    }

    // Writes `lineas` as the source file `nombre`, each followed by `fin` (the last one too
    // unless `finalSinTerminar`), encoded in Windows-1252.
    void Escribe(const std::string &nombre, const std::vector<std::string> &lineas, const char *fin = "\r\n",
                 bool finalSinTerminar = false)
    {
        std::string bytes;
        for (size_t i = 0; i < lineas.size(); ++i) {
            bytes += vb::A_Ansi(lineas[i]);
            if (i + 1 < lineas.size() || !finalSinTerminar) bytes += fin;
        }
        Escribe_Bytes(nombre, bytes);
    }
    void Escribe_Bytes(const std::string &nombre, const std::string &bytes)
    {
        QFile f(origen.filePath(QString::fromStdString(nombre)));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    // The kind ("Compras" ... "Tarjetas"), with the run's state set as the dialog sets it before
    // an engine runs; null for an unknown kind.
    const Clase_Transferencia *Prepara(const std::string &sName)
    {
        const Clase_Transferencia *clase = Busca_Clase(sName);
        if (clase) {
            estado.bLogIniciado = false;
            estado.sCodOperacion = clase->sCodOperacion;
            estado.iPosIndicador = static_cast<std::int16_t>(clase->iPosIndicador);
        }
        return clase;
    }

    // Runs the text engine of the kind as the dialog does. Every kind of a test runs through the
    // same engine, as the kinds of one run of the dialog do: a kind that left its transaction
    // open would spoil the next one.
    void Importa(const std::string &sName)
    {
        const Clase_Transferencia *clase = Prepara(sName);
        QVERIFY(clase);
        if (clase->tarjetas)
            motor.Transferencia_Tarjetas(sName);
        else
            motor.Transferencia_Compras_Vts_Segs(sName);
    }

    // Runs the dBASE engine of the kind.
    void Importa_Dbf(const std::string &sName)
    {
        const Clase_Transferencia *clase = Prepara(sName);
        QVERIFY(clase);
        std::string nombre = sName;
        if (clase->tarjetas)
            motor.Transf_MDB_DBF_Tarjetas(nombre);
        else
            motor.Transf_MDB_DBF_Compras_Vtas_Segs(nombre);
    }
    // The path of a source in the source folder, without extension.
    std::string Origen(const std::string &base) const { return origen.filePath(QString::fromStdString(base)).toStdString(); }

    // The lines of a file of the report directory, decoded; none when it is missing.
    std::vector<std::string> Lineas_Rpt(const std::string &archivo) const
    {
        QFile f(QString::fromStdString(PS_Ruta_Rpt + "/" + archivo));
        std::vector<std::string> lineas;
        if (!f.open(QIODevice::ReadOnly)) return lineas;
        const QByteArray bytes = f.readAll();
        for (QByteArray linea : bytes.split('\n')) {
            if (linea.endsWith('\r')) linea.chop(1);
            lineas.push_back(vb::De_Ansi(linea.toStdString()));
        }
        if (!lineas.empty() && lineas.back().empty() && bytes.endsWith('\n')) lineas.pop_back();
        return lineas;
    }
    QByteArray Bytes_Rpt(const std::string &archivo) const
    {
        QFile f(QString::fromStdString(PS_Ruta_Rpt + "/" + archivo));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The rejection code a listing line names: the code whose message text ends the line.
    static std::string Codigo_De(const std::string &linea)
    {
        const std::string texto = linea.size() > 24 ? linea.substr(24) : std::string();
        if (texto == "No coincide el tipo de persona") return "001";
        if (texto == "No coincide el tipo de persona o registro ya fue ingresado") return "000";
        return PDb_Base->scalar("SELECT CodError FROM error WHERE DescError = ?", {texto}).toString();
    }

    // Makes `nombre` in the source folder a link to `destino`.
    bool Enlaza(const std::string &nombre, const std::string &destino)
    {
        return QFile::link(QString::fromStdString(destino), origen.filePath(QString::fromStdString(nombre)));
    }

    QTemporaryDir origen;
    Estado_Transferencia estado;
    Vista_Prueba vista;
    Transferencia motor{estado, vista};
    msgbox::Script cajas;
};

// What the program writes on standard error while it lives.
class Error_Estandar {
public:
    Error_Estandar()
    {
        std::fflush(stderr);
        guardado_ = ::dup(2);
        archivo_.open();
        ::dup2(archivo_.handle(), 2);
    }
    ~Error_Estandar() { Restaura(); }
    // Stops capturing and returns what was written.
    std::string Texto()
    {
        Restaura();
        QFile f(archivo_.fileName());
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }

private:
    void Restaura()
    {
        if (guardado_ < 0) return;
        std::fflush(stderr);
        ::dup2(guardado_, 2);
        ::close(guardado_);
        guardado_ = -1;
    }
    QTemporaryFile archivo_;
    int guardado_ = -1;
};

// Every stored column of the rows a query selects, row by row, for comparing two imports.
inline std::vector<std::string> Volcado(const std::string &sql)
{
    std::vector<std::string> filas;
    db::Recordset rs = PDb_Base->openRecordset(sql, db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        std::string f;
        for (int c = 0; c < rs.fieldCount(); ++c) f += rs.field(c).toString() + "|";
        filas.push_back(f);
    }
    return filas;
}

// A counterpart RUC with its right check digit, from a number that fills the base's last digits.
inline std::string Ruc_Numero(long n)
{
    char base[24];   // room for any long, so the format never cuts it
    std::snprintf(base, sizeof base, "20%08ld", n);
    return Ruc(base);
}

// One purchases/sales/insurance line: order, declarant, year, then the counterpart's fields.
inline std::string Linea_CVS(const std::string &orden, const std::string &tipoPer, const std::string &tipoDoc,
                             const std::string &numDoc, const std::string &importe, const std::string &apPat,
                             const std::string &apMat, const std::string &nom1, const std::string &nom2,
                             const std::string &razon, const std::string &periodo = "2003")
{
    return orden + "|6|" + Declarante + "|" + periodo + "|" + tipoPer + "|" + tipoDoc + "|" + numDoc + "|" + importe +
           "|" + apPat + "|" + apMat + "|" + nom1 + "|" + nom2 + "|" + razon + "|";
}

inline std::string Linea_Tarjeta(const std::string &orden, const std::string &tipoPer, const std::string &numDoc,
                                 const std::string &transacciones, const std::string &tipoTarjeta,
                                 const std::string &importe, const std::string &razon,
                                 const std::string &apPat = "", const std::string &nom1 = "")
{
    return orden + "|6|" + Declarante + "|2003|" + tipoPer + "|6|" + numDoc + "|" + transacciones + "|" + tipoTarjeta +
           "|" + importe + "|" + apPat + "||" + nom1 + "||" + razon + "|";
}
