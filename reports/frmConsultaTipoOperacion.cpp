// The query by operation type: list of kinds, each kind's query, columns and counter.
#include "frmConsultaTipoOperacion.h"

#include "Apoyo.h"
#include "Mantenimiento.h"
#include "ModReporte.h"
#include "Recordset.h"
#include "VbRuntime.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTableView>

namespace {

QString Tipo_Tarjeta(const db::Value &v)
{
    // The stored value is trimmed before it is compared, so " 2 " gives "Tarjeta de Débito". Any
    // other value is shown as its trimmed text.
    const std::string t = vb::Trim(v.toString());
    if (t == "1") return QStringLiteral("Tarjeta de Crédito");
    if (t == "2") return QStringLiteral("Tarjeta de Débito");
    return QString::fromStdString(t);
}

// Grid columns by number, as the kinds show them.
enum Columna {
    // The values are positions in the column list the constructor passes to frmConsulta, and they
    // must follow its order. For example, 23 is "Tipo Oper." (vTipoOper), while 20 (vConst), 22
    // and 15–19 have no name here.
    colContrato = 0, colNombre = 1, colTipoDoc = 2, colNumDoc = 3, colImporte = 4, colUbigeo = 5, colTipoZona = 6,
    colNombreZona = 7, colTipoVia = 8, colNombreVia = 9, colNroKmMz = 10, colNumTransacc = 12,
    colIntDptoLote = 14, colMtoIngreso = 21, colTipoOper = 23,
};

} // namespace

// The document-type formatter reads documentos_, which Form_Load fills at the end of this
// constructor.
frmConsultaTipoOperacion::frmConsultaTipoOperacion(QWidget *parent)
    : frmConsulta({"frmConsultaTipoOperacion", "Consulta por tipo de operación", "3", "Vekt03",
                   {"Preliminar", "Envio a Spool", "Imprimir", "Salir"}},
                  {
                      {"Contrato", "nro_contrato", {}},
                      {"Nombre /Denominación", "vNombRaz", {}},
                      {"Tipo documento", "tipo_doc_ident",
                       [this](const db::Value &v) { return Descripcion_Documento(v); }},
                      {"Nro. Documento ", "num_doc_ident", {}},
                      {"Importe total", "importe_total", Formato_Importe},
                      {"ubigeo", "ubigeo", {}},
                      {"Tipo Zona", "vtipozona", {}},
                      {"Nombre Zona", "nombre_zona", {}},
                      {"Tipo Via", "vtipovia", {}},
                      {"Nombre Via", "nombre_via", {}},
                      {"Nro/Km/Mz", "nro_km_mz", {}},
                      {"Tipo Tarjeta", "tipo_tarjeta", Tipo_Tarjeta},
                      {"Num Transacc", "num_transacc", {}},
                      {"Tipo Persona", "tipo_persona", {}},
                      {"Int/Dpto/Lote", "int_dpto_lote", {}},
                      {"Ap. Paterno", "ap_paterno", {}},
                      {"Ap. Materno", "ap_materno", {}},
                      {"Primer Nombre", "nombre1", {}},
                      {"Segundo Nombre", "nombre2", {}},
                      {"Razón Social", "razon_social", {}},
                      {"Tipo Operación", "vConst", {}},
                      {"Ing/Costo/Gasto", "mto_ingreso", Formato_Importe},
                      {"Egresos", "mto_egreso", Formato_Importe},
                      {"Tipo Oper.", "vTipoOper", {}},
                  },
                  parent)
{
    const int ancho = 8205;
    frame1 = new QGroupBox(this);
    frame1->setObjectName("frame1");
    // The frame ends at 60 + 615 = 675, and the grid frame below starts at 780.
    Coloca(frame1, 120, 60, ancho - 240, 615);
    auto *etiqueta = new QLabel(QStringLiteral("Tipo de operación:"), frame1);
    etiqueta->setObjectName("Label1");
    Coloca(etiqueta, 180, 240, 1575, 255);
    cboTipoOperacion = new QComboBox(frame1);
    cboTipoOperacion->setObjectName("cboTipoOperacion");
    Coloca(cboTipoOperacion, 1800, 180, 5850, 315);

    Crea_Marco(780, ancho, 2640);
    // These are the columns shown before any kind is chosen.
    Muestra_Columnas({{colContrato, 1640}, {colNombre, 4498}, {colTipoDoc, 3043}, {colNumDoc, 2990}, {colImporte, 2858},
                      {colTipoOper, 2725}});

    connect(cboTipoOperacion, qOverload<int>(&QComboBox::activated), this,
            &frmConsultaTipoOperacion::cboTipoOperacion_Click);
    Form_Load();
}

void frmConsultaTipoOperacion::Form_Load()
{
    PB_Rango_Paginas = false;
    // The rentas item is offered only when the period is "1998". That changes the position of the
    // last item: 5 in other periods and 6 in 1998.
    const bool rentas = Periodo() == "1998";
    for (const char *item : {"Operaciones que generen costo y/o gastos...", "Operaciones que generen ingresos...",
                             "Arrendamiento de locales", "Pago de indemnizaciones...", "Operaciones con tarjetas..."})
        cboTipoOperacion->addItem(QString::fromUtf8(item));
    if (rentas) cboTipoOperacion->addItem(QStringLiteral("Atribución de rentas..."));
    cboTipoOperacion->addItem(QStringLiteral("Atribución de ingresos/costos/gastos..."));
    cboTipoOperacion->setCurrentIndex(-1);

    // The built-in pairs come first and the "044" rows are appended after them.
    // Descripcion_Documento returns the first match, so a built-in code wins over a repeated one.
    documentos_ = {
        {"1", "LIBRETA ELECTORAL"}, {"2", "CARNET DE LAS FUERZAS POLICIALES"}, {"3", "CARNET DE LAS FUERZAS ARMADAS"},
        {"4", "CARNET DE EXTRANJERIA"}, {"6", "REGISTRO UNICO DE CONTRIBUYENTES"}, {"7", "PASAPORTE"},
        {"9", "DOCUMENTO NACIONAL DE IDENTIDAD"},
    };
    try {
        // The description is the first 30 characters of `funcion`, and the rows are ordered by its
        // characters 56–57.
        db::Recordset rs = PDb_Base->openRecordset(
            "SELECT substr(funcion, 1, 30) AS DesDoc, trim(argumento) AS TipoDoc FROM param WHERE numero = '044' "
            "ORDER BY substr(funcion, 56, 2)",
            db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            const std::string codigo = rs.field(1).toString();
            // A code other than "-" is read as a number and written back, so "06" and " 6" both
            // become "6", matching the built-in keys.
            documentos_.emplace_back(codigo == "-" ? codigo : std::to_string(static_cast<long>(vb::Val(codigo))),
                                     QString::fromStdString(rs.field(0).toString()));
        }
    } catch (...) {
        // If the read fails, the built-in pairs and the rows read so far remain.
        Informa_Error();
    }
}

QString frmConsultaTipoOperacion::Descripcion_Documento(const db::Value &codigo) const
{
    // A code with no pair is returned trimmed, so " 7" gives "PASAPORTE" and " 8" gives "8".
    const std::string c = vb::Trim(codigo.toString());
    for (const auto &[clave, descripcion] : documentos_)
        if (clave == c) return descripcion.trimmed();
    return QString::fromStdString(c);
}

TipoOperacion frmConsultaTipoOperacion::Tipo() const
{
    const int posicion = cboTipoOperacion->currentIndex();
    // In a period other than 1998, position 5 is the atribución item. Otherwise the position is
    // cast directly, which relies on the enum values following the item order, with 6 as Contratos
    // in 1998.
    if (posicion == 5 && Periodo() != "1998") return TipoOperacion::Contratos;
    return static_cast<TipoOperacion>(posicion);
}

void frmConsultaTipoOperacion::cboTipoOperacion_Click()
{
    if (cboTipoOperacion->currentIndex() < 0) return;
    Inicia_Consulta();
    const TipoOperacion tipo = Tipo();
    const char *tabla = nullptr;
    switch (tipo) {
    case TipoOperacion::Costos: tabla = "Compras"; break;
    case TipoOperacion::Ingresos: tabla = "Ventas"; break;
    case TipoOperacion::Arrendamientos: tabla = "Arrendatarios"; break;
    case TipoOperacion::Seguros: tabla = "Seguros"; break;
    case TipoOperacion::Tarjetas: tabla = "Tarjetas"; break;
    case TipoOperacion::Rentas:
    case TipoOperacion::Contratos: break;   // the rows the grid holds
    }
    // The count stays -1 for the two kinds with no table and when counting fails.
    long cuenta = -1;
    if (tabla) {
        try {
            cuenta = Cuenta_Registros(tabla);
        } catch (...) {
            Informa_Error();
        }
    }
    Reconsulta(Sql_Consulta_Tipo(tipo), cuenta);

    switch (tipo) {
    case TipoOperacion::Tarjetas:
        Muestra_Columnas({{colNombre, 4498}, {colTipoDoc, 3043}, {colNumDoc, 2990}, {colImporte, 2858},
                          {colNumTransacc, 2725}});
        break;
    case TipoOperacion::Arrendamientos:
        Muestra_Columnas({{colNombre, 4498}, {colTipoDoc, 3043}, {colNumDoc, 2990}, {colUbigeo, 2725},
                          {colTipoZona, 2725}, {colNombreZona, 2725}, {colTipoVia, 2725}, {colNombreVia, 2725},
                          {colNroKmMz, 2725}, {colIntDptoLote, 2725}});
        break;
    case TipoOperacion::Contratos:
        Muestra_Columnas({{colContrato, 1640}, {colNombre, 4498}, {colTipoDoc, 3043}, {colNumDoc, 2990},
                          {colMtoIngreso, 2725}, {colTipoOper, 2725}});
        break;
    default:
        Muestra_Columnas({{colNombre, 4498}, {colTipoDoc, 3043}, {colNumDoc, 2990}, {colImporte, 2858}});
    }
    // The label of the first row chooses the report's headings.
    const int etiqueta = datVekt->Columna(tipo == TipoOperacion::Contratos ? "vTipoOper" : "vConst");
    // With an empty result, PS_Operacion_Inicial keeps the value from the previous query.
    if (datVekt->rowCount() > 0) PS_Operacion_Inicial = datVekt->Texto(0, etiqueta).toStdString();
}
