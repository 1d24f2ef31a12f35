// Upkeep of the register rows around the entry dialogs and list windows.
#include "Mantenimiento.h"

#include "Database.h"
#include "Globals.h"
#include "Mensajes.h"
#include "ModeloConsulta.h"
#include "MsgBox.h"
#include "Recordset.h"
#include "VbRuntime.h"
#include "cNumero.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QTableView>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

const char *const Formulario = "9572";

// A table name handed by the caller, quoted as an identifier.
std::string Tabla(const std::string &nombre)
{
    std::string q = "\"";
    for (char c : nombre) q += (c == '"') ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

// Rows of the active declarant and period in `tabla`, with `condicion` and its values added.
long Cuenta(const std::string &tabla, const std::string &condicion = {}, db::Params valores = {})
{
    db::Params todos{PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo()};
    todos.insert(todos.end(), valores.begin(), valores.end());
    return static_cast<long>(
        PDb_Base
            ->scalar("SELECT count(*) FROM " + Tabla(tabla) + " WHERE tip_doc_d = ? AND doc_id_d = ? AND periodo = ?" +
                         condicion,
                     todos)
            .toInt());
}

// A find criterion on a text column: equal without regard to case; Null matches nothing.
bool Igual(const db::Value &v, const std::string &texto) { return !v.isNull() && db::textEquals(v.toString(), texto); }

// Writes the status of the active declarant's header of the period and its check number.
void Escribe_Estado_CAB(int estado)
{
    db::Recordset rs = PDb_Base->openRecordset(
        "SELECT * FROM CAB WHERE tip_doc_d = ? AND doc_id_d = ? AND periodo = ? AND formulario = ?",
        db::RecordsetType::Dynaset, {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo(), Formulario});
    if (rs.eof()) return;   // the header belongs to the fiscal-year registration; none is created here
    rs.edit();
    rs.setField("estado", estado);
    rs.setField("cNumero", Calcula_cNumero(rs, 5));
    rs.update();
}

// The amount of a grid cell's trimmed text; amounts are shown with "," grouping.
double Importe(const std::string &t)
{
    if (t.empty()) return 0;
    if (!vb::IsNumeric(t)) throw std::invalid_argument("Importe no numérico: " + t);
    std::string sinGrupos;
    std::copy_if(t.begin(), t.end(), std::back_inserter(sinGrupos), [](char c) { return c != ','; });
    return vb::Val(sinGrupos);
}

} // namespace

bool Existe_Duplicado(const std::string &tabla, const std::string &tipoDoc, const std::string &numero,
                      const std::string &clase, const std::string &valorExtra)
{
    std::string condicion = " AND tipo_doc_ident = ? AND num_doc_ident = ?";
    db::Params valores{tipoDoc, numero};
    if (clase == "T") {
        condicion += " AND tipo_tarjeta = ?";
        valores.push_back(valorExtra);
    }
    if (Cuenta(tabla, condicion, valores) < 1) return false;
    Muestra_Mensaje("ER", "0238");
    return true;
}

bool Valida_Informante(QWidget *dialogo, const std::string &tipoDoc)
{
    QLineEdit *numero = dialogo ? dialogo->findChild<QLineEdit *>(QStringLiteral("txtNumDocIdentidad")) : nullptr;
    const std::string texto = numero ? numero->text().toStdString() : std::string();
    if (static_cast<long>(vb::Val(tipoDoc)) != PI_TipDoc_Declarante || texto != PS_DocId_Declarante) return true;
    msgbox::show("No se permite ingresar el número de documento del informante", msgbox::Critical | msgbox::OkOnly,
                 "Error");
    if (numero) numero->setFocus();
    return false;
}

long Cuenta_Registros(const std::string &tabla) { return Cuenta(tabla); }

bool Elimina_Registro(db::Recordset &rs, const std::string &tipoDoc, const std::string &numero,
                      const std::optional<std::string> &tipoTarjeta, const db::RowsAsRead &mostrada)
{
    if (msgbox::show("¿Esta seguro que desea eliminar la información seleccionada?",
                     msgbox::YesNo | msgbox::Question | msgbox::DefaultButton1, "Confirmar") != msgbox::Yes)
        return false;

    return Elimina_Mostrando_Error([&] {
        db::Transaction trans(*PDb_Base);
        mostrada.requireUnchangedUnlessGone(*PDb_Base);
        Borra_Registro(rs, tipoDoc, numero, tipoTarjeta);
        trans.commit();
        return true;
    });
}

void Borra_Registro(db::Recordset &rs, const std::string &tipoDoc, const std::string &numero,
                    const std::optional<std::string> &tipoTarjeta)
{
    const std::string periodo = Periodo();
    rs.findFirst([&](const db::Row &r) {
        return !r["tip_doc_d"].isNull() && r["tip_doc_d"].toInt() == PI_TipDoc_Declarante &&
               Igual(r["doc_id_d"], PS_DocId_Declarante) && Igual(r["periodo"], periodo) &&
               Igual(r["tipo_doc_ident"], tipoDoc) && Igual(r["num_doc_ident"], numero) &&
               (!tipoTarjeta || Igual(r["tipo_tarjeta"], *tipoTarjeta));
    });
    if (!rs.noMatch()) rs.deleteCurrent();
}

bool Elimina_Mostrando_Error(const std::function<bool()> &eliminar)
{
    Error_Pendiente error;
    try {
        return eliminar();
    } catch (...) {
        // The guard has rolled back by now, so no write lock is held while the box is open.
        error = Error_Actual();
    }
    // A row another user changed since it was shown is told as a save tells it.
    if (error.numero == db::err::ChangedByOther) {
        Muestra_Mensaje("ER", "0554");
        return false;
    }
    msgbox::show("Error : " + std::to_string(error.numero) + " Descripción : " + error.descripcion + " ",
                 msgbox::Critical | msgbox::OkOnly, "Error");
    return false;
}

void Actualiza_Estado_CAB()
{
    if (PS_DocId_Declarante.empty() && PI_TipDoc_Declarante == 0) return;
    const bool conDatos = Cuenta("Compras") > 0 || Cuenta("Ventas") > 0 || Cuenta("Tarjetas") > 0;
    Escribe_Estado_CAB(conDatos ? 0 : 9);
}

void Graba_Estado_CAB(std::uint8_t estado) { Escribe_Estado_CAB(estado); }

double Suma_Grid(QWidget *ventana, const std::string &columna)
{
    PI_Nro_Participantes = 0;
    double suma = 0;
    try {
        QTableView *grid = ventana ? ventana->findChild<QTableView *>(QStringLiteral("TDBGridRenta")) : nullptr;
        QAbstractItemModel *modelo = grid ? grid->model() : nullptr;
        if (!modelo) throw std::invalid_argument("TDBGridRenta sin datos");

        const int col = columna == "1" ? 4 : 10;
        if (col >= modelo->columnCount()) throw std::out_of_range("TDBGridRenta sin la columna del importe");
        // An excluded row counts as a participant, an empty amount as 0.
        auto suma_fila = [&](const QString &marca, const QString &importe) {
            if (marca != QLatin1String("X")) suma += Importe(vb::Trim(importe.toStdString()));
            ++PI_Nro_Participantes;
        };
        if (const auto *consulta = qobject_cast<const ModeloConsulta *>(modelo)) {
            // The rows the grid has not read are walked without being kept: a year of many
            // parties is added up without the grid holding them all.
            consulta->Recorre([&](const QStringList &celdas) {
                suma_fila(celdas.value(0), celdas.value(col));
                return true;
            });
        } else {
            while (modelo->canFetchMore({})) modelo->fetchMore({});
            for (int fila = 0; fila < modelo->rowCount(); ++fila) {
                const QModelIndex celda = modelo->index(fila, col);
                const QString marca = modelo->index(fila, 0).data().toString(), texto = celda.data().toString();
                if (marca != QLatin1String("X") && texto.trimmed().isEmpty()) modelo->setData(celda, QStringLiteral("0"));
                suma_fila(marca, texto);
            }
        }
        const QModelIndex actual = grid->currentIndex();
        if (actual.isValid()) grid->setCurrentIndex(modelo->index(actual.row(), 0));
    } catch (...) {
        return 0;
    }
    // Whole units, halves away from zero, as the amount format "###,###,###,###,##0" rounds.
    return std::round(suma);
}
