// The dBASE source of an import.
#include "Fuente_DBase.h"

#include "Ansi.h"
#include "Formatos.h"
#include "MsgBox.h"
#include "PaginaProbable.h"
#include "TablaDbf.h"
#include "Utilitario.h"
#include "VbRuntime.h"

#include <QString>

Fuente_DBase::Fuente_DBase(std::string ruta, bool tarjetas, std::string &sCodError)
    : ruta_(std::move(ruta)), tarjetas_(tarjetas), sCodError_(sCodError)
{
}

Fuente_DBase::~Fuente_DBase() = default;

bool Fuente_DBase::Abre()
{
    auto rechaza = [this] {
        msgbox::show("Estructura de la tabla: inválida", msgbox::Critical | msgbox::OkOnly, "Error");
        Cierra();
        return false;
    };
    try {
        tabla_ = dbf::Tabla::Abre(ruta_);
    } catch (const dbf::Tabla_Incompleta &) {
        // Fewer records than its header counts (a copy that broke off): refused like a damaged
        // structure, before any row is read.
        sCodError_ = "0229";
        return rechaza();
    }
    std::vector<Campo_Tabla> campos;
    for (const dbf::Campo &c : tabla_->Campos()) campos.push_back({c.nombre, c.tipo == 'C', c.ancho});
    if (!Valida_Estructura_Vekt(campos, tarjetas_, sCodError_)) return rechaza();
    // A table that names no code page (spreadsheets save them so), or one the reader does not
    // know (python3-dbf's mark of UTF-8), is read the one way its whole text makes sense, decided
    // before its first row: every row of it is read alike.
    if (!tabla_->Pagina_Declarada()) tabla_->Lee_En(dbf::Pagina_Sin_Declarar(*tabla_));
    // Each field of the layout is read by its name, wherever it stands in the table.
    columnas_.clear();
    for (const Campo_Estructura &c : Estructura_Transferencia(tarjetas_))
        for (size_t i = 0; i < campos.size(); ++i)
            if (QString::fromStdString(campos[i].nombre).compare(QLatin1String(c.nombre), Qt::CaseInsensitive) == 0)
                columnas_.push_back(static_cast<int>(i));
    registro_ = 0;
    return true;
}

bool Fuente_DBase::Lee(Fila_Fuente &fila)
{
    while (registro_ < tabla_->Registros() && tabla_->Borrado(registro_)) ++registro_;
    if (registro_ >= tabla_->Registros()) return false;

    // The log receives every field of the row in table order, each followed by "|".
    const int n = static_cast<int>(tabla_->Campos().size());
    valores_.resize(static_cast<size_t>(n));
    std::string linea;
    for (int c = 0; c < n; ++c) {
        valores_[static_cast<size_t>(c)] = tabla_->Texto(registro_, c);
        linea += valores_[static_cast<size_t>(c)] + "|";
    }
    fila.lineaLog = vb::A_Ansi(linea);
    fila.orden = valores_[static_cast<size_t>(columnas_[0])];
    fila.ordenValido = vb::IsNumeric(fila.orden);
    fila.campos.assign(columnas_.size() - 1, std::nullopt);
    for (size_t k = 1; k < columnas_.size(); ++k)
        fila.campos[k - 1] = Utilitario::Mayusculas(valores_[static_cast<size_t>(columnas_[k])]);
    ++registro_;
    return true;
}

void Fuente_DBase::Cierra() { tabla_.reset(); }
