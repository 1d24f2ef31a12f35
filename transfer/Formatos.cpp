// The kinds of an import, the two record layouts and the structure check of a dBASE table.
#include "Formatos.h"

#include <QString>
#include <QStringList>

#include <algorithm>

const std::vector<Clase_Transferencia> &Clases_Transferencia()
{
    // Built once on the first call and kept for the rest of the program, so the references and
    // pointers handed out stay valid. Only Tarjetas uses the card layout.
    static const std::vector<Clase_Transferencia> clases = {
        {"Compras", "Costos", "01", 2, false, "Costo y/o Gasto"},
        {"Ventas", "Ingresos", "02", 3, false, "Ingresos"},
        {"Seguros", "Seguros", "03", 5, false, "Indemnizaciones"},
        {"Tarjetas", "Tarjetas", "05", 4, true, "Tarjetas"},
    };
    return clases;
}

const Clase_Transferencia *Busca_Clase(const std::string &nombre)
{
    const QString n = QString::fromStdString(nombre);
    // A name is compared against both the register name and the base name, ignoring case, and the
    // first kind that matches wins. For example, "costos" and "COMPRAS" both give Compras.
    for (const Clase_Transferencia &c : Clases_Transferencia())
        if (n.compare(QLatin1String(c.sName), Qt::CaseInsensitive) == 0 ||
            n.compare(QLatin1String(c.base), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const std::vector<Campo_Estructura> &Estructura_Transferencia(bool tarjetas)
{
    // CONTADOR has no destination column. NUM_DOC may be empty here but not in the card layout.
    static const std::vector<Campo_Estructura> compras = {
        {"CONTADOR", 15, nullptr, false},       {"D_TIPODOC", 1, "tip_doc_d", false},
        {"D_NUMDOC", 15, "Doc_id_d", false},    {"PERIODO", 4, "Periodo", false},
        {"TIPO_PER", 2, "tipo_persona", false}, {"TIPO_DOC", 1, "tipo_doc_ident", false},
        {"NUM_DOC", 15, "num_doc_ident", true}, {"IMPORTE", 15, "IMPORTE_TOTAL", false},
        {"AP_PATER", 20, "ap_paterno", true},   {"AP_MATER", 20, "ap_materno", true},
        {"NOMBRE1", 20, "nombre1", true},       {"NOMBRE2", 20, "nombre2", true},
        {"RAZON_SOC", 40, "razon_social", true},
    };
    // Same as the purchases layout, plus NUM_TRAN and TIPO_TAR placed before IMPORTE.
    static const std::vector<Campo_Estructura> tarjetasCampos = {
        {"CONTADOR", 15, nullptr, false},        {"D_TIPODOC", 1, "tip_doc_d", false},
        {"D_NUMDOC", 15, "Doc_id_d", false},     {"PERIODO", 4, "Periodo", false},
        {"TIPO_PER", 2, "tipo_persona", false},  {"TIPO_DOC", 1, "tipo_doc_ident", false},
        {"NUM_DOC", 15, "num_doc_ident", false}, {"NUM_TRAN", 5, "num_transacc", false},
        {"TIPO_TAR", 1, "tipo_tarjeta", false},  {"IMPORTE", 15, "IMPORTE_TOTAL", false},
        {"AP_PATER", 20, "ap_paterno", true},    {"AP_MATER", 20, "ap_materno", true},
        {"NOMBRE1", 20, "nombre1", true},        {"NOMBRE2", 20, "nombre2", true},
        {"RAZON_SOC", 40, "razon_social", true},
    };
    return tarjetas ? tarjetasCampos : compras;
}

namespace {

// The size a field of this name must have; 0 for a name of no layout.
int Tamano_Campo(const QString &nombre)
{
    // Every name found in both layouts has the same width in each, so the search order does not
    // change the result. The comparison is case-sensitive, and the caller upper-cases the name
    // first.
    for (bool tarjetas : {true, false})
        for (const Campo_Estructura &c : Estructura_Transferencia(tarjetas))
            if (nombre == QLatin1String(c.nombre)) return c.tamano;
    return 0;
}

} // namespace

bool Valida_Estructura_Vekt(const std::vector<Campo_Tabla> &campos, bool tarjetas, std::string &sCodError)
{
    // Sets the code and returns false, so each failure is a single return.
    auto falla = [&] {
        sCodError = "0229";
        return false;
    };
    QStringList vistos;
    for (const Campo_Tabla &campo : campos) {
        // Upper-casing lets "num_doc" match and catches two names that differ only in case.
        const QString nombre = QString::fromStdString(campo.nombre).toUpper();
        const int tamano = Tamano_Campo(nombre);
        // A card-only field such as NUM_TRAN of width 5 passes in a purchases table and is later
        // ignored. A character field IMPORTE of width 14 fails.
        if (tamano == 0 || !campo.texto || campo.tamano != tamano) return falla();
        // A name given twice would leave one of its two fields unread and shift the rest.
        if (vistos.contains(nombre)) return falla();
        vistos << nombre;
    }
    // Every field of the chosen layout must be present, so a purchases table without RAZON_SOC
    // fails.
    for (const Campo_Estructura &c : Estructura_Transferencia(tarjetas)) {
        const bool presente = std::any_of(campos.begin(), campos.end(), [&](const Campo_Tabla &t) {
            return QString::fromStdString(t.nombre).compare(QLatin1String(c.nombre), Qt::CaseInsensitive) == 0;
        });
        if (!presente) return falla();
    }
    // On success, sCodError is left as it was.
    return true;
}
