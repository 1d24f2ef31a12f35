// Readers of the parameter table's fixed-position records: texts, lists, document rules and UIT.
#include "Parametros.h"
#include "Escala.h"

#include "Database.h"
#include "Globals.h"
#include "MsgBox.h"
#include "Recordset.h"
#include "Utilitario.h"
#include "VbRuntime.h"

#include <QComboBox>

#include <optional>
#include <stdexcept>
#include <vector>

namespace {

// Characters of a fixed-position text, counted as characters (not bytes), 1-based.
QString Mid(const std::string &texto, int inicio, int longitud = -1)
{
    return QString::fromStdString(texto).mid(inicio - 1, longitud);
}

std::string Mid_Texto(const std::string &texto, int inicio, int longitud = -1)
{
    return Mid(texto, inicio, longitud).toStdString();
}

int Largo(const std::string &texto) { return static_cast<int>(QString::fromStdString(texto).length()); }

// The record (numero, argumento): nothing when it is missing, its `funcion` (Null as a Value).
std::optional<db::Value> Registro(const std::string &numero, const std::string &argumento)
{
    db::Recordset rs = PDb_Base->openRecordset("SELECT funcion FROM param WHERE numero = ? AND argumento = ?",
                                               db::RecordsetType::Snapshot, {numero, argumento});
    if (rs.eof()) return std::nullopt;
    return rs.field(0);
}

// The records of a kind in key order, as (argumento, funcion).
std::vector<std::pair<std::string, db::Value>> Registros(const std::string &numero)
{
    std::vector<std::pair<std::string, db::Value>> filas;
    db::Recordset rs = PDb_Base->openRecordset(
        "SELECT argumento, funcion FROM param WHERE numero = ? ORDER BY numero, argumento", db::RecordsetType::Snapshot,
        {numero});
    for (; !rs.eof(); rs.moveNext()) filas.emplace_back(rs.field(0).toString(), rs.field(1));
    return filas;
}

// The text of a number as the run time writes it: "6", not "6.0".
std::string Texto_Numero(double valor) { return db::Value(valor).toString(); }

// A code shown with two digits ("6" gives "06"); a code that is not a number ("-") unchanged.
std::string Dos_Digitos(const std::string &codigo)
{
    if (!vb::IsNumeric(codigo)) return codigo;
    return vb::Format(vb::Val(codigo), "00");
}

void Agrega(QComboBox *combo, const std::string &texto) { combo->addItem(QString::fromStdString(texto)); }

} // namespace

std::string Obtiene_Funcion(const std::string &numero, const std::string &argumento, int inicio)
{
    const auto funcion = Registro(numero, argumento);
    if (!funcion) return {};
    const std::string f = funcion->toString();
    return Mid_Texto(f, inicio, Largo(vb::Trim(f)));
}

std::string Obtiene_Descripcion(const std::string &numero, const std::string &argumento)
{
    const auto funcion = Registro(numero, argumento);
    return funcion ? funcion->toString() : std::string();
}

std::string Obtiene_Parametro(const std::string &numero, const std::string &argumento, int longitud, int inicio)
{
    const auto funcion = Registro(numero, argumento);
    if (!funcion) return {};
    return Mid_Texto(funcion->toString(), inicio, longitud);
}

std::string Obtiene_Argumento(const std::string &numero, const std::string &descripcion)
{
    const int k = Largo(vb::Trim(descripcion)) == 31 ? 31 : 27;
    for (const auto &[argumento, funcion] : Registros(numero)) {
        if (funcion.isNull()) continue;
        if (db::textEquals(Mid_Texto(funcion.toString(), 1, k), descripcion)) return argumento;
    }
    return {};
}

void Carga_TipoPersona(const std::string &lista, QComboBox *combo, const std::string &numero)
{
    std::string anterior;
    for (int i = 1; i <= Largo(lista); i += 3) {
        const std::string codigo = Mid_Texto(lista, i, 2);
        if (codigo != anterior) Agrega(combo, Obtiene_Descripcion(numero, codigo));
        anterior = codigo;
    }
    plataforma::Ajusta_Ancho_Lista(combo);
}

std::string Item_TipoDocIdentidad(const std::string &documento, const std::string &numero)
{
    return Dos_Digitos(documento) + " - " + Obtiene_Parametro(numero, documento, 30, 1);
}

void Carga_TipoDocIdentidad(const std::string &lista, const std::string &tipo_persona, QComboBox *combo,
                            const std::string &numero)
{
    for (int i = 1; i <= Largo(lista); i += 3) {
        if (Mid_Texto(lista, i, 2) != tipo_persona) continue;
        const std::string documento = Mid_Texto(lista, i + 2, 1);
        Agrega(combo, Item_TipoDocIdentidad(documento, numero));
    }
    plataforma::Ajusta_Ancho_Lista(combo);
}

void Carga_Combo_Parametro(const std::string &numero, QComboBox *combo)
{
    // The document types offered by the lists that take whole records.
    static const char *const documentos[] = {"1", "2", "3", "4", "6", "7"};
    const bool tipos_documento = numero == "044";
    for (const auto &[argumento, funcion] : Registros(numero)) {
        if (funcion.isNull()) continue;
        if (!tipos_documento) {
            Agrega(combo, Mid_Texto(funcion.toString(), 1, 27));
            // The code goes with its item, so that a stored code finds its own entry again.
            combo->setItemData(combo->count() - 1, QString::fromStdString(argumento));
            continue;
        }
        for (const char *d : documentos)
            if (argumento == d) Agrega(combo, funcion.toString());
    }
}

void Carga_TipoDoc(QComboBox *combo, int columna, bool con_blanco)
{
    combo->clear();
    if (con_blanco) combo->addItem(QString(75, u' '), QString(75, u' '));
    db::Recordset rs = PDb_Base->openRecordset(
        "SELECT argumento, funcion FROM param WHERE numero = ? AND substr(funcion, ?, 1) = ? "
        "ORDER BY substr(funcion, 56, 2), argumento",
        db::RecordsetType::Snapshot, {"044", columna, "1"});
    for (; !rs.eof(); rs.moveNext()) {
        const std::string f = rs.field(1).toString();
        const std::string codigo = Dos_Digitos(vb::Trim(rs.field(0).toString())) + "  -  ";
        const QString descripcion = PO_Utilitario->Ajusta_Texto(Mid(f, 1, 30), 60);
        // The user sees the code and the description; the program reads the whole item, whose
        // length and kind digits follow the description padded to 60 characters.
        const std::string item = codigo + descripcion.toStdString() + vb::Trim(Mid_Texto(f, 46, 2)) + " " +
                                 vb::Trim(Mid_Texto(f, 128, 1)) + " " + vb::Trim(Mid_Texto(f, 130, 1));
        combo->addItem(QString::fromStdString(codigo) + descripcion.trimmed(), QString::fromStdString(item));
    }
}

std::string Item_TipoDoc(const QComboBox *combo)
{
    const QVariant item = combo->currentData();
    return (item.isValid() ? item.toString() : combo->currentText()).toStdString();
}

std::int16_t Longitud_Documento(const std::string &codigo)
{
    const auto funcion = Registro("044", vb::Trim(codigo));
    if (!funcion) return 8;
    return static_cast<std::int16_t>(vb::CInt(vb::Val(Mid_Texto(funcion->toString(), 46, 2))));
}

bool Valida_NroDocumento(const std::string &tipo_doc, const std::string &num_doc)
{
    if (vb::Trim(num_doc).empty() || vb::Trim(tipo_doc).empty()) return false;
    // The registers store the type as the plain text of its number: "06" is found as "6".
    const auto funcion = Registro("044", Texto_Numero(vb::Val(tipo_doc)));
    if (!funcion) return false;
    return Valida_NroDocumento_Funcion(funcion->toString(), num_doc);
}

bool Valida_NroDocumento_Funcion(const std::string &funcion, const std::string &num_doc)
{
    if (vb::Trim(num_doc).empty()) return false;
    const int largo = Largo(vb::Trim(num_doc));
    const int largo_tipo = static_cast<int>(vb::Val(Mid_Texto(funcion, 46, 2)));
    const bool largo_exacto = vb::Val(Mid_Texto(funcion, 130, 1)) != 0;
    const bool largo_valido = largo_exacto ? largo == largo_tipo : largo <= largo_tipo;

    const QString numero = QString::fromStdString(num_doc);
    const bool contenido_valido = vb::Val(Mid_Texto(funcion, 128, 1)) != 0
                                      ? PO_Utilitario->Valida_Numerico(numero, 0, 0, 0)
                                      : PO_Utilitario->Valida_Alfanumerico(numero, 0, 0);
    return largo_valido && contenido_valido;
}

std::uint8_t Minimo_UIT(const std::string &codigo_operacion)
{
    db::Recordset rs = PDb_Base->openRecordset(
        "SELECT substr(funcion, 62, 6) AS iNum FROM param "
        "WHERE numero = ? AND substr(argumento, 7, 2) = ? AND substr(argumento, 1, 4) = ?",
        db::RecordsetType::Snapshot, {"899", codigo_operacion, Periodo()});
    if (rs.eof()) {
        msgbox::show("Falta ingresar parámetros año " + PS_Periodo, msgbox::Critical | msgbox::OkOnly, "Error");
        return 0;
    }
    const std::string iNum = rs.field("iNum").toString();
    PS_Minimo_Obligatorio = Mid_Texto(iNum, 1, 1);
    const int n = vb::CInt(vb::Val(Mid_Texto(iNum, 5, 2)));
    if (n < 0 || n > 255) throw std::overflow_error("Desbordamiento");
    return static_cast<std::uint8_t>(n);
}

double Valor_UIT()
{
    // Effective dates in ascending order, closed by an end mark; the list grows with the table.
    struct Vigencia {
        std::string desde;   // yyyymm
        std::string importe;
    };
    std::vector<Vigencia> fechas;
    for (const auto &[argumento, funcion] : Registros("404"))
        fechas.push_back({vb::Trim(argumento).substr(0, 6), funcion.toString()});
    fechas.push_back({"999912", {}});

    // Only year and month take part: the value in force in January of the year.
    const std::string enero = Periodo() + "01";
    for (size_t j = 0; j + 1 < fechas.size(); ++j)
        if (fechas[j].desde <= enero && enero < fechas[j + 1].desde) return vb::Val(vb::Trim(fechas[j].importe));
    return 0;
}
