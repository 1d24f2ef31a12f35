// The consolidated totals' queries and formats.
#include "TotalesConsolidado.h"

#include "Database.h"
#include "Globals.h"
#include "Recordset.h"
#include "VbRuntime.h"

std::vector<Operacion_Consolidado> Operaciones_Consolidado()
{
    // The first field is the screen and report row, not the read order: Ventas, read second, fills
    // row 0.
    std::vector<Operacion_Consolidado> operaciones = {
        {1, "Operaciones que generan costo y/o gasto", "Compras", "importe_total"},
        {0, "Operaciones que generan ingresos", "Ventas", "importe_total"},
        {2, "Indemnizaciones pagadas", "Seguros", "importe_total"},
        {3, "Ventas de afiliadas con tarjetas de Cr./Db.", "Tarjetas", "importe_total"},
        {4, "Atribuciones de ingresos", "t783cing", "mto_con_ing"},
        {5, "Atribuciones de costos y/o gastos", "t783cing", "mto_con_egr"},
    };
    // The rentas row, row 6, is added only when the period is "1998".
    if (Periodo_Con_Rentas()) operaciones.push_back({6, "Atribuciones de rentas", "t782arta", "importe_total"});
    return operaciones;
}

bool Periodo_Con_Rentas() { return Periodo() == "1998"; }

Total_Consolidado Total_Operacion(const std::string &tabla, const std::string &columna)
{
    // The bound values follow the order of the placeholders: document, period, then type.
    db::Recordset rs = PDb_Base->openRecordset("SELECT sum(" + columna + ") AS Tot, count(*) AS nReg FROM " + tabla +
                                                   " WHERE doc_id_d = ? AND periodo = ? AND tip_doc_d = ?",
                                               db::RecordsetType::Snapshot,
                                               {PS_DocId_Declarante, Periodo(), PI_TipDoc_Declarante});
    Total_Consolidado resultado;
    // SQL's sum over no rows is Null, so a table without the declarant's rows keeps the zero total
    // and zero count.
    if (!rs.eof() && !rs["Tot"].isNull()) {
        resultado.total = rs["Tot"].toDouble();
        resultado.registros = rs["nReg"].toInt();
    }
    rs.close();
    return resultado;
}

std::string Formato_Consolidado(double valor) { return vb::Format(valor, "###,###,###,##0") + " "; }
