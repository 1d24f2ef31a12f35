// dBASE fixtures of the import tests, written by python3-dbf.
#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

using Fila_Dbf = std::vector<std::optional<std::string>>;

// The fields of a layout as "NAME C(size)", in layout order.
inline std::vector<std::string> Campos_Dbf(bool tarjetas)
{
    if (tarjetas)
        return {"CONTADOR C(15)", "D_TIPODOC C(1)", "D_NUMDOC C(15)", "PERIODO C(4)", "TIPO_PER C(2)",
                "TIPO_DOC C(1)", "NUM_DOC C(15)", "NUM_TRAN C(5)", "TIPO_TAR C(1)", "IMPORTE C(15)",
                "AP_PATER C(20)", "AP_MATER C(20)", "NOMBRE1 C(20)", "NOMBRE2 C(20)", "RAZON_SOC C(40)"};
    return {"CONTADOR C(15)", "D_TIPODOC C(1)", "D_NUMDOC C(15)", "PERIODO C(4)", "TIPO_PER C(2)",
            "TIPO_DOC C(1)", "NUM_DOC C(15)", "IMPORTE C(15)", "AP_PATER C(20)", "AP_MATER C(20)",
            "NOMBRE1 C(20)", "NOMBRE2 C(20)", "RAZON_SOC C(40)"};
}

// Writes `ruta` + ".dbf"; true when python3-dbf wrote it.
inline bool Escribe_Dbf(const std::string &ruta, const std::vector<std::string> &campos,
                        const std::vector<Fila_Dbf> &filas, const std::string &pagina = "cp1252",
                        const std::vector<int> &borradas = {})
{
    QJsonObject definicion;
    definicion["ruta"] = QString::fromStdString(ruta);
    definicion["pagina"] = QString::fromStdString(pagina);
    QJsonArray c, f, b;
    for (const std::string &campo : campos) c.append(QString::fromStdString(campo));
    for (const Fila_Dbf &fila : filas) {
        QJsonArray valores;
        for (const auto &v : fila) valores.append(v ? QJsonValue(QString::fromStdString(*v)) : QJsonValue());
        f.append(valores);
    }
    for (int i : borradas) b.append(i);
    definicion["campos"] = c;
    definicion["filas"] = f;
    definicion["borradas"] = b;
    QProcess python;
    python.start("/usr/bin/python3", {QStringLiteral(VEKT_ESCRIBE_DBF),
                                      QString::fromUtf8(QJsonDocument(definicion).toJson(QJsonDocument::Compact))});
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        qWarning("%s", python.readAllStandardError().constData());
        return false;
    }
    return true;
}

// The lengths a dBASE file's header gives: of the header itself and of one record.
struct Medidas_Dbf {
    qint64 cabecera = 0;
    qint64 registro = 0;
};
inline Medidas_Dbf Medidas(const std::string &archivo)
{
    QFile f(QString::fromStdString(archivo));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray b = f.read(12);
    if (b.size() < 12) return {};
    auto u16 = [&](int i) { return qint64(quint8(b[i])) | qint64(quint8(b[i + 1])) << 8; };
    return {u16(8), u16(10)};
}

// Overwrites bytes of a file from `posicion` on.
inline bool Sobrescribe(const std::string &archivo, qint64 posicion, const QByteArray &bytes)
{
    QFile f(QString::fromStdString(archivo));
    return f.open(QIODevice::ReadWrite) && f.seek(posicion) && f.write(bytes) == bytes.size();
}

// Writes the table's field names in lower case, as some programs store them.
inline bool Nombres_En_Minusculas(const std::string &archivo)
{
    QFile f(QString::fromStdString(archivo));
    if (!f.open(QIODevice::ReadWrite)) return false;
    QByteArray b = f.readAll();
    for (qsizetype campo = 32; campo + 32 <= b.size() && b[campo] != '\r'; campo += 32)
        for (qsizetype i = campo; i < campo + 11; ++i) b[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(b[i])));
    return f.seek(0) && f.write(b) == b.size();
}

// Gives field `campo` (0-based) of the table the name `nombre`, as a program that does not check
// its names may store it.
inline bool Renombra_Campo(const std::string &archivo, int campo, const std::string &nombre)
{
    QByteArray bytes(11, '\0');
    bytes.replace(0, static_cast<qsizetype>(nombre.size()), QByteArray::fromStdString(nombre));
    return Sobrescribe(archivo, 32 + 32 * campo, bytes.left(11));
}
