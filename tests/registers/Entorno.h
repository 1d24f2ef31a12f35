// The fixture of the register tests: a fresh database with the installer's parameter rows, the
// run state of an active declarant and year, and helpers to drive the entry dialog.
#pragma once

#include "Database.h"
#include "Globals.h"
#include "Instalador.h"
#include "MsgBox.h"
#include "Recordset.h"
#include "Ruc.h"
#include "TestEnv.h"
#include "Utilitario.h"
#include "frmInformado.h"
#include "frmSinRUC.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QFile>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <string>

inline const char *const Declarante = "20100000001";

class Entorno {
public:
    // The declarant Declarante (RUC) and the year `periodo`; 2003 has a UIT of 3100 and, as the
    // installer writes it, a soft minimum of 3 UIT for the income, cost and insurance kinds.
    explicit Entorno(const std::string &periodo = "2003")
    {
        TestEnv::paramInstaller() = installer::Ejecuta_Instalacion;
        env = std::make_unique<TestEnv>();
        valido = env->isValid() && Instala_Parametros(*env);
        PDb_Base = env->open();
        PO_Utilitario = &utilitario;
        PI_TipDoc_Declarante = 6;
        PS_DocId_Declarante = Declarante;
        Fija_Periodo(periodo);
    }
    ~Entorno() { Reinicia_Estado(); }

    std::unique_ptr<TestEnv> env;
    Utilitario utilitario;
    bool valido = false;

private:
    // The installer writes its rows one statement at a time; it runs once per test program and
    // the later tests start from a copy of the database it left.
    static bool Instala_Parametros(const TestEnv &entorno)
    {
        static QTemporaryDir carpeta;
        const QString instalada = carpeta.filePath("instalada.mdb");
        const QString base = QString::fromStdString(entorno.dbPath());
        if (!QFile::exists(instalada)) return entorno.installParams() && QFile::copy(base, instalada);
        return QFile::remove(base) && QFile::copy(instalada, base);
    }
};

// The text of a coded message, as the message table holds it.
inline std::string Texto_Mensaje(const std::string &codigo)
{
    return PDb_Base->scalar("SELECT DescError FROM error WHERE CodError = ?", {codigo}).toString();
}

// True when the box shown is the coded message `codigo` (its first line: "|" breaks the line).
inline bool Es_Mensaje(const msgbox::Shown &caja, const std::string &codigo)
{
    const QString primera = QString::fromStdString(Texto_Mensaje(codigo)).section('|', 0, 0).trimmed();
    return !primera.isEmpty() && caja.text.find(primera.toStdString()) != std::string::npos;
}

// The texts of the boxes the script answered, in the order they were shown.
inline QStringList Textos(const msgbox::Script &script)
{
    QStringList t;
    for (const auto &c : script.shown()) t << QString::fromStdString(c.text);
    return t;
}

// True when a box with exactly `texto` was shown.
inline bool Mostrado(const msgbox::Script &script, const std::string &texto)
{
    for (const auto &c : script.shown())
        if (c.text == texto) return true;
    return false;
}

// The minimum of the year's row of the operation kind: mode "0" soft, "1" hard; N in UIT.
inline void Fija_Minimo(const std::string &tipoOperacion, const std::string &modo, int uits)
{
    char n[8];
    std::snprintf(n, sizeof n, "%02d", uits);
    PDb_Base->execute("UPDATE param SET funcion = substr(funcion, 1, 61) || ? || substr(funcion, 63, 3) || ? || "
                      "substr(funcion, 68) WHERE numero = '899' AND argumento = ?",
                      {modo, std::string(n), Periodo() + "00" + tipoOperacion});
}

// A register row of the active declarant and year.
inline void Inserta_Registro(const std::string &tabla, const std::string &tipoPersona, const std::string &tipoDoc,
                             const std::string &numero)
{
    PDb_Base->execute("INSERT INTO " + tabla +
                          " (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident, num_doc_ident,"
                          " IMPORTE_TOTAL, razon_social, ruc_estado) VALUES (?, ?, ?, '9572', ?, ?, ?, 20000, 'X', 0)",
                      {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo(), tipoPersona, tipoDoc, numero});
}

// A Declarados entry of the active declarant.
inline void Inserta_Declarado(int tipoDoc, const std::string &numero, int tipoPersona, const std::string &razon,
                              const std::string &paterno = "", const std::string &nombre1 = "", int estado = 0)
{
    PDb_Base->execute("INSERT INTO Declarados (Doc_id_d, tip_doc_d, doc_id_c, tip_doc_c, Apellido_p, Apellido_m,"
                      " Nombre_1, nombre_2, Razon, tip_per, indicador, estado)"
                      " VALUES (?, ?, ?, ?, ?, ' ', ?, ' ', ?, ?, '0010000000', ?)",
                      {PS_DocId_Declarante, PI_TipDoc_Declarante, numero, tipoDoc, paterno, nombre1, razon, tipoPersona,
                       estado});
}

// An EnSinRuc entry of the declarant `docId` of document type `tipDoc` (the active one by default).
inline void Inserta_SinRuc(const std::string &correlativo, const std::string &tipoPersona, const std::string &razon,
                           const std::string &paterno = "", const std::string &materno = "",
                           const std::string &nombre1 = "", const std::string &nombre2 = "",
                           const std::string &docId = Declarante, int tipDoc = 6)
{
    PDb_Base->execute("INSERT INTO EnSinRuc (correlativo, tip_doc_d, Doc_id_d, tipo_persona, ap_paterno, ap_materno,"
                      " nombre1, nombre2, razon_social) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {correlativo, tipDoc, docId, tipoPersona, paterno, materno, nombre1, nombre2, razon});
}

// The index of the list item whose code is `codigo` ("01", "6", "-"); -1 when there is none.
inline int Indice_Item(const QComboBox *lista, const QString &codigo)
{
    for (int i = 0; i < lista->count(); ++i) {
        QString item = lista->itemText(i).trimmed().left(2).trimmed();
        bool numero = false;
        const int valor = item.toInt(&numero);
        if (item == codigo || (numero && codigo.toInt() == valor && codigo != QLatin1String("-"))) return i;
    }
    return -1;
}

// Selects the item whose code is `codigo`; the test fails when the list has none.
inline void Elige(QComboBox *lista, const QString &codigo)
{
    const int i = Indice_Item(lista, codigo);
    QVERIFY2(i >= 0, qPrintable(codigo));
    lista->setCurrentIndex(i);
}

// A RUC with its right check digit from a ten-digit base.
inline std::string Ruc(const std::string &base) { return Digito_Verificador(base); }

// The box every register shows after a save.
inline const std::string Exito = "La información fue grabada satisfactoriamente";

// Types `texto` into the box one character at a time, as key presses carrying the character
// (accented letters and Ñ too).
inline void Teclea(QWidget *caja, const QString &texto)
{
    for (QChar c : texto) {
        QKeyEvent pulsa(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(caja, &pulsa);
        QKeyEvent suelta(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(caja, &suelta);
    }
}

// A new dialog of mode "1" as the list window opens it (not yet shown).
inline std::unique_ptr<frmInformado> Dialogo_Nuevo(const ParametrosRegistro &parametros)
{
    PS_Modo_Edicion = "1";
    auto dialogo = std::make_unique<frmInformado>(parametros);
    PB_Cargando = false;
    return dialogo;
}

// Shows the dialog and waits until it is the active window, so that focus changes are real.
inline bool Muestra_Activo(QWidget *ventana)
{
    ventana->show();
    ventana->activateWindow();
    return QTest::qWaitForWindowActive(ventana);
}

// Runs `accion` on the modal window of type `Ventana` once it is up (shown modally by what the
// caller does next). A window the action leaves open is ended by `cierre` (by default without its
// closing steps), so that a test never hangs on it.
template <typename Ventana>
class Con_Modal {
public:
    using Accion = std::function<void(Ventana *)>;
    explicit Con_Modal(Accion accion, Accion cierre = [](Ventana *v) { v->done(QDialog::Rejected); })
        : accion_(std::move(accion)), cierre_(std::move(cierre))
    {
        temporizador_.setSingleShot(true);
        QObject::connect(&temporizador_, &QTimer::timeout, [this] {
            auto *ventana = qobject_cast<Ventana *>(QApplication::activeModalWidget());
            if (!ventana) return;
            ++veces_;
            accion_(ventana);
            if (ventana->isVisible()) cierre_(ventana);
        });
        temporizador_.start(0);
    }
    virtual ~Con_Modal() = default;
    // How many times the window was up while this object waited for it (0 or 1).
    int veces() const { return veces_; }

private:
    Accion accion_;
    Accion cierre_;
    QTimer temporizador_;
    int veces_ = 0;
};

// The picker of counterparts without document, left with "Salir" if the action leaves it open.
class Con_Picker : public Con_Modal<frmSinRUC> {
public:
    explicit Con_Picker(Accion accion) : Con_Modal(std::move(accion), [](frmSinRUC *p) { p->cmdCancelar->click(); })
    {
    }
};

// The first column of the first row of a query on the test's connection.
inline long long Cuenta(const std::string &sql, const db::Params &valores = {})
{
    return PDb_Base->scalar(sql, valores).toInt();
}

// The rows a query gives, each in one text of its values joined by "|", the column cNumero left
// out unless `conCNumero`: what a save must write back as it was read.
inline QStringList Filas_En_Texto(const std::string &sql, const db::Params &valores, bool conCNumero)
{
    QStringList filas;
    db::Recordset rs = PDb_Base->openRecordset(sql, db::RecordsetType::Snapshot, valores);
    for (; !rs.eof(); rs.moveNext()) {
        QStringList campos;
        for (int i = 0; i < rs.fieldCount(); ++i)
            if (conCNumero || !db::textEquals(rs.fieldName(i), "cNumero"))
                campos << QString::fromStdString(rs.field(i).toString());
        filas << campos.join('|');
    }
    return filas;
}

// The active declarant's header of the year, with status `estado`.
inline void Inserta_Cab(int estado)
{
    PDb_Base->execute("INSERT INTO CAB (Doc_id_d, tip_doc_d, Periodo, Formulario, nrocheque, estado, cNumero)"
                      " VALUES (?, ?, ?, '9572', '3.3', ?, '000000')",
                      {PS_DocId_Declarante, PI_TipDoc_Declarante, Periodo(), estado});
}

inline int Estado_Cab()
{
    return static_cast<int>(Cuenta("SELECT estado FROM CAB WHERE tip_doc_d = ? AND doc_id_d = ? AND periodo = ?",
                                   {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo()}));
}

// A lease of the active declarant and year: the tenant's row and its property, code `codInm`.
inline void Inserta_Arrendamiento(const std::string &codInm, const std::string &tipoDoc, const std::string &numero)
{
    PDb_Base->execute("INSERT INTO Arrendatarios (tip_doc_d, Doc_id_d, Periodo, Formulario, cod_inm, tipo_persona,"
                      " tipo_doc_ident, num_doc_ident, razon_social, ruc_estado) VALUES (?, ?, ?, '9572', ?, '02', ?, ?,"
                      " 'INQUILINO', 0)",
                      {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo(), codInm, tipoDoc, numero});
    PDb_Base->execute("INSERT INTO Inmuebles (tip_doc_d, Doc_id_d, Periodo, Formulario, cod_inm, Ubigeo, nombre_via)"
                      " VALUES (?, ?, ?, '9572', ?, '150101', 'LAS BEGONIAS')",
                      {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo(), codInm});
}
