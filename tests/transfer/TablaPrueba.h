// dBASE fixtures of the import tests, written by python3-dbf or laid out byte by byte as
// LibreOffice Calc saves them.
#pragma once

#include <QDate>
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

// Puts `bytes` in field `campo` (0-based) of record `registro` (0-based), blanks after them up to
// the field's width, as a writer that cuts values at the width in bytes leaves them (a letter of
// several bytes cut in two among them); the field's place is read from the table's header.
inline bool Pon_En_Campo(const std::string &archivo, int registro, int campo, const QByteArray &bytes)
{
    QFile f(QString::fromStdString(archivo));
    if (!f.open(QIODevice::ReadWrite)) return false;
    const QByteArray cabecera = f.read(32 + 32 * (campo + 1));
    if (cabecera.size() < 32 + 32 * (campo + 1)) return false;
    const Medidas_Dbf medidas = Medidas(archivo);
    qint64 posicion = medidas.cabecera + registro * medidas.registro + 1;
    for (int c = 0; c < campo; ++c) posicion += quint8(cabecera[32 + 32 * c + 16]);
    const int ancho = quint8(cabecera[32 + 32 * campo + 16]);
    if (bytes.size() > ancho) return false;
    return f.seek(posicion) && f.write(bytes + QByteArray(ancho - bytes.size(), ' ')) == ancho;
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

// The bytes of a UTF-8 text in a table's encoding: "cp850", "cp1252" or "utf8". Beyond ASCII the
// DOS 850 form knows the Spanish letters and the ordinal signs only, the Windows-1252 form Latin-1
// and the typographic quotes and dashes; a character it lacks becomes "?".
inline std::string Codifica(const std::string &utf8, const std::string &pagina)
{
    if (pagina == "utf8") return utf8;
    static const QMap<char32_t, char> cp850 = {
        {U'Á', '\xB5'}, {U'É', '\x90'}, {U'Í', '\xD6'}, {U'Ó', '\xE0'}, {U'Ú', '\xE9'}, {U'Ü', '\x9A'},
        {U'Ñ', '\xA5'}, {U'á', '\xA0'}, {U'é', '\x82'}, {U'í', '\xA1'}, {U'ó', '\xA2'}, {U'ú', '\xA3'},
        {U'ü', '\x81'}, {U'ñ', '\xA4'}, {U'ª', '\xA6'}, {U'º', '\xA7'}};
    // The typographic quotes and dashes of Windows-1252.
    static const QMap<char32_t, char> cp1252 = {{U'‘', '\x91'}, {U'’', '\x92'}, {U'“', '\x93'},
                                                {U'”', '\x94'}, {U'–', '\x96'}, {U'—', '\x97'}};
    std::string bytes;
    for (char32_t c : QString::fromStdString(utf8).toUcs4()) {
        if (c < 0x80)
            bytes += static_cast<char>(c);
        else if (pagina == "cp1252" && c >= 0xA0 && c <= 0xFF)
            bytes += static_cast<char>(c);
        else if (pagina == "cp1252" && cp1252.contains(c))
            bytes += cp1252[c];
        else if (pagina == "cp850" && cp850.contains(c))
            bytes += cp850[c];
        else
            bytes += '?';
    }
    return bytes;
}

// Writes `ruta` + ".dbf" as LibreOffice Calc saves a sheet as a dBASE table: version 3, today's
// date, every field of type C ("NAME C(size)" as Campos_Dbf gives them), `pagina` as the header's
// code-page byte (Calc leaves it 0 whatever character set it wrote), each record a blank deletion
// flag and its values blank-padded, the end mark after the last. The values are bytes as they
// are to stand in the file (see Codifica); a null value is blanks.
inline bool Escribe_Dbf_Calc(const std::string &ruta, const std::vector<std::string> &campos,
                             const std::vector<Fila_Dbf> &filas, unsigned char pagina = 0)
{
    std::vector<std::pair<std::string, int>> definicion;
    for (const std::string &c : campos) {
        const QString texto = QString::fromStdString(c);
        definicion.emplace_back(texto.section(' ', 0, 0).toStdString(),
                                texto.section('(', 1).section(')', 0, 0).toInt());
    }
    auto pequeno = [](QByteArray &b, qint64 posicion, quint32 valor, int bytes) {
        for (int i = 0; i < bytes; ++i) b[posicion + i] = static_cast<char>(valor >> (8 * i) & 0xFF);
    };
    int largo = 1;
    for (const auto &d : definicion) largo += d.second;
    const qint64 cabecera = 32 + 32 * static_cast<qint64>(definicion.size()) + 1;
    QByteArray b(cabecera, '\0');
    const QDate hoy = QDate::currentDate();
    b[0] = '\x03';
    b[1] = static_cast<char>(hoy.year() - 1900);
    b[2] = static_cast<char>(hoy.month());
    b[3] = static_cast<char>(hoy.day());
    pequeno(b, 4, static_cast<quint32>(filas.size()), 4);
    pequeno(b, 8, static_cast<quint32>(cabecera), 2);
    pequeno(b, 10, static_cast<quint32>(largo), 2);
    b[29] = static_cast<char>(pagina);
    for (size_t i = 0; i < definicion.size(); ++i) {
        const qint64 d = 32 + 32 * static_cast<qint64>(i);
        const std::string &nombre = definicion[i].first;
        for (size_t k = 0; k < nombre.size() && k < 10; ++k) b[d + static_cast<qint64>(k)] = nombre[k];
        b[d + 11] = 'C';
        b[d + 16] = static_cast<char>(definicion[i].second);
    }
    b[cabecera - 1] = '\r';
    for (const Fila_Dbf &fila : filas) {
        QByteArray registro(largo, ' ');
        qint64 posicion = 1;
        for (size_t i = 0; i < definicion.size(); ++i) {
            const std::string valor = i < fila.size() ? fila[i].value_or("") : std::string();
            if (static_cast<int>(valor.size()) > definicion[i].second) return false;   // Calc refuses it too
            registro.replace(posicion, static_cast<qsizetype>(valor.size()), QByteArray::fromStdString(valor));
            posicion += definicion[i].second;
        }
        b += registro;
    }
    b += '\x1A';
    QFile f(QString::fromStdString(ruta + ".dbf"));
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(b) == b.size();
}
