// The query report of each screen written through the report layer and read back with the
// reader: tag and header lines, numbered rows in their columns, the notes blocks after 61 rows and
// at the end, the running total of the query by operation type, page breaks with the header
// repeated, and the spool rows with their files.
#include "ArchivoReporte.h"
#include "ColaPrueba.h"
#include "EscrituraAparte.h"
#include "LimiteTamano.h"
#include "LectorPRN.h"
#include "ModReporte.h"
#include "ProgresoReporte.h"
#include "Recordset.h"
#include "Operaciones.h"
#include "Reloj.h"
#include "frmConsultaNombreRazSocial.h"
#include "frmConsultaTipoOperacion.h"
#include "frmConsultasDocumIdentidad.h"
#include "Impresora.h"
#include "frmImpxPag.h"
#include "frmPreview.h"
#include "LecturaAparte.h"
#include "ModeloLista.h"

#include <QDir>
#include <QTableView>
#include <QProgressDialog>
#include <QLabel>
#include <QProcess>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <functional>
#include <chrono>
#include <thread>
#include <future>
#include <map>
#include <memory>

namespace {

using reportes::Blancos;

// A report file read back: the tags, and the texts of its records page by page.
struct Reporte {
    std::vector<std::string> etiquetas;
    std::vector<std::vector<std::string>> paginas;
    std::vector<std::vector<int>> alturas;   // Y of each record
    bool valido = false;

    const std::vector<std::string> &pagina(size_t i) const { return paginas.at(i); }
};

Reporte Lee(const std::string &ruta)
{
    Reporte r;
    reportes::LectorLineas lector(ruta);
    std::string linea;
    while (lector.Siguiente(linea)) {
        const reportes::RegistroPRN reg = reportes::Lee_Registro(linea);
        if (reg.clave == reportes::Clave::PPos) {
            if (static_cast<size_t>(reg.pagina) >= r.paginas.size()) {
                r.paginas.resize(reg.pagina + 1);
                r.alturas.resize(reg.pagina + 1);
            }
            r.paginas[reg.pagina].push_back(reg.texto);
            r.alturas[reg.pagina].push_back(reg.y);
        } else if (reg.clave != reportes::Clave::NuevaHoja) {
            r.etiquetas.push_back(linea);
        }
    }
    r.valido = true;
    return r;
}

std::string Margen(const std::string &t) { return Blancos(5) + t; }

// A row line as the report lays it out: number, name, document, amount and label.
std::string Fila(int n, const std::string &nombre, const std::string &numero, const std::string &monto,
                 const std::string &etiqueta, const std::string &contrato = "")
{
    const std::string num = std::to_string(n);
    auto relleno = [](const std::string &t, int ancho) {
        return t + Blancos(ancho - static_cast<int>(QString::fromStdString(t).size()));
    };
    return Margen(Blancos(5 - static_cast<int>(num.size())) + num + " " + contrato + " " + relleno(nombre, 30) + " " +
                  relleno(numero, 15) + " " + Blancos(19 - static_cast<int>(monto.size())) + monto + "  " + etiqueta);
}

void Elige(QComboBox *lista, int indice)
{
    lista->setCurrentIndex(indice);
    emit lista->activated(indice);
}

// `n` income rows of companies "EMPRESA 0001" upwards, of 1,000 each.
void Ingresos(int n)
{
    PDb_Base->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
                      " INSERT INTO Ventas (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident,"
                      " num_doc_ident, IMPORTE_TOTAL, razon_social, ruc_estado)"
                      " SELECT ?, ?, ?, '9572', '02', '6', printf('20%09d', i), 1000, printf('EMPRESA %04d', i), 0"
                      " FROM n",
                      {n, PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo()});
}

const std::string Regla = Margen(std::string(95, '_'));

// `n` income rows of people with a DNI: GARCIA PAZ with first names N0001 upwards, numbers 41
// followed by the row's.
void Garcias(int n)
{
    PDb_Base->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
                      " INSERT INTO Ventas (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident,"
                      " num_doc_ident, IMPORTE_TOTAL, ap_paterno, ap_materno, nombre1, ruc_estado)"
                      " SELECT ?, ?, ?, '9572', '01', '1', printf('41%06d', i), 10, 'GARCIA', 'PAZ', printf('N%04d', i), 0"
                      " FROM n",
                      {n, PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo()});
}

// A row as the tests compare them: name and document number.
QString Nombre_Numero(const QString &nombre, const QString &numero) { return nombre.trimmed() + "|" + numero.trimmed(); }

// The row `fila` of the screen's grid.
QString Fila_Grilla(const frmConsulta &p, int fila)
{
    return Nombre_Numero(p.datVekt->Texto(fila, p.datVekt->Columna("vNombRaz")),
                         p.datVekt->Texto(fila, p.datVekt->Columna("num_doc_ident")));
}

// Every row the screen's grid reaches, walked down from its first or up from its last.
QStringList Filas_Grilla(const frmConsulta &p, bool alReves = false)
{
    const int n = p.datVekt->rowCount();
    QStringList filas;
    for (int k = 0; k < n; ++k) filas << Fila_Grilla(p, alReves ? n - 1 - k : k);
    if (alReves) std::reverse(filas.begin(), filas.end());
    return filas;
}

// The rows of the screen's query as the database holds them now, read by the report's statement.
QStringList Filas_Guardadas()
{
    db::Recordset rs = PDb_Base->openRecordset(PRs_Consulta.sql, db::RecordsetType::Snapshot, PRs_Consulta.parametros);
    QStringList filas;
    for (; !rs.eof(); rs.moveNext())
        filas << Nombre_Numero(QString::fromStdString(rs.field("vNombRaz").toString()),
                               QString::fromStdString(rs.field("num_doc_ident").toString()));
    return filas;
}

// The numbered rows of a query report, each its name and document number, page after page.
QStringList Filas_Reporte(const Reporte &r)
{
    QStringList filas;
    for (const std::vector<std::string> &pagina : r.paginas)
        for (const std::string &linea : pagina) {
            const QString l = QString::fromStdString(linea);
            bool numero = false;
            l.mid(5, 5).trimmed().toInt(&numero);
            if (numero && l.size() > 45 && l.at(10) == ' ') filas << Nombre_Numero(l.mid(12, 30), l.mid(43, 15));
        }
    return filas;
}

// Runs `accion` on the modal window of type T once it is up; writing a report lets events through
// before the window opens.
// A `vigia` given ends the looking when it is destroyed.
template <typename T>
void Cuando(std::function<void(T *)> accion, int intentos = 500, QObject *vigia = nullptr)
{
    QTimer::singleShot(intentos == 500 ? 0 : 10, vigia ? vigia : qApp, [accion, intentos, vigia] {
        if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget()))
            accion(w);
        else if (intentos > 0)
            Cuando<T>(accion, intentos - 1, vigia);
    });
}

// What a "Preliminar" showed: the range dialog's caption and total, and the pages of each preview.
struct Vista_Previa {
    QString titulo, total;
    bool rango = false;
    QList<int> paginas;
};

// Presses "Preliminar" on `p`; in the range dialog previews each range of `rangos`, then cancels.
// `antes` runs when the dialog is up, before the first range.
Vista_Previa Preliminar(frmConsulta &p, const QList<QPair<QString, QString>> &rangos,
                        const std::function<void()> &antes = {})
{
    Vista_Previa v;
    Cuando<frmImpxPag>([&](frmImpxPag *d) {
        v.titulo = d->windowTitle();
        v.total = d->findChild<QLineEdit *>("txtTotPaginas")->text();
        v.rango = PB_Rango_Paginas;
        if (antes) antes();
        for (const auto &[desde, hasta] : rangos) {
            d->findChild<QLineEdit *>("txtPagDesde")->setText(desde);
            d->findChild<QLineEdit *>("txtPagHasta")->setText(hasta);
            // Looked for until the preview asked for has closed; one that fails never shows.
            QObject vigia;
            Cuando<frmPreview>([&](frmPreview *vista) {
                v.paginas << vista->iTotHojas;
                vista->reject();
            }, 499, &vigia);
            d->findChild<QPushButton *>("cmdAccion0")->click();
        }
        d->findChild<QPushButton *>("cmdAccion1")->click();
    });
    p.cmdPreliminar->click();
    return v;
}

QString Texto_Pdf(const QString &pdf)
{
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}


// Holds the report's writing thread once `pagina` pages are closed, until it is let go or the
// writing is stopped.
struct Retencion {
    std::atomic<int> en;
    std::atomic<bool> libre{false};
    std::atomic<bool> retenida{false};
    explicit Retencion(int pagina) : en(pagina)
    {
        reportes::EscrituraAparte::Tras_Pagina = [this](int paginas, const std::atomic<bool> &detenida) {
            if (paginas != en) return;
            retenida = true;
            for (int i = 0; i < 20000 && !libre && !detenida; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            retenida = false;
        };
    }
    ~Retencion() { reportes::EscrituraAparte::Tras_Pagina = {}; }
};

QByteArray Bytes(const std::string &ruta)
{
    QFile f(QString::fromStdString(ruta));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The texts of each page image of a preview.
std::vector<std::vector<std::string>> Textos(const frmPreview &vista)
{
    std::vector<std::vector<std::string>> paginas;
    for (const auto &imagen : vista.Paginas().imagenes) {
        paginas.emplace_back();
        for (const auto &r : imagen) paginas.back().push_back(r.texto);
    }
    return paginas;
}

void Pide_Rango(frmImpxPag *d, const QString &desde, const QString &hasta)
{
    d->findChild<QLineEdit *>("txtPagDesde")->setText(desde);
    d->findChild<QLineEdit *>("txtPagHasta")->setText(hasta);
}


// The query screen of the tests that follow another program's writes, by name or by document,
// shown, with the natural persons with a DNI chosen and their rows read and counted.
std::unique_ptr<frmConsulta> Pantalla_Garcias(bool porNombre, std::function<void()> &elige)
{
    std::unique_ptr<frmConsulta> p;
    if (porNombre) {
        auto *n = new frmConsultaNombreRazSocial;
        p.reset(n);
        elige = [n] { Elige(n->cboTipoPersona, Indice_Item(n->cboTipoPersona, "01")); };
    } else {
        auto *d = new frmConsultasDocumIdentidad;
        p.reset(d);
        elige = [d] { Elige(d->cboTipoDocumento, Indice_Item(d->cboTipoDocumento, "01")); };
    }
    p->show();
    return p;
}

// The same screen on 1,200 such rows, their query chosen, read and counted.
std::unique_ptr<frmConsulta> Garcias_Leidos(bool porNombre)
{
    Garcias(1200);
    std::function<void()> elige;
    std::unique_ptr<frmConsulta> p = Pantalla_Garcias(porNombre, elige);
    elige();
    p->Espera_Consulta();
    return p;
}

// Another program's statement on the database file, on a connection of its own.
void Otro_Programa(const std::string &sql, const db::Params &valores = {})
{
    auto otra = db::Database::open(PDb_Base->path());
    otra->execute(sql, valores);
}

// Another program's income row of a GARCIA PAZ with that first name and number.
void Agrega_Garcia(const std::string &nombre, const std::string &numero)
{
    Otro_Programa("INSERT INTO Ventas (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident,"
                  " num_doc_ident, IMPORTE_TOTAL, ap_paterno, ap_materno, nombre1, ruc_estado)"
                  " VALUES (?, ?, ?, '9572', '01', '1', ?, 10, 'GARCIA', 'PAZ', ?, 0)",
                  {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo(), numero, nombre});
}

// The rows in the grid's view as it shows them, by their place in the list.
std::map<int, QString> Filas_En_Vista(const frmConsulta &p)
{
    std::map<int, QString> vista;
    const int primera = p.gridConsultar->rowAt(0);
    int ultima = p.gridConsultar->rowAt(p.gridConsultar->viewport()->height() - 1);
    if (ultima < 0) ultima = p.datVekt->rowCount() - 1;
    for (int f = primera; f >= 0 && f <= ultima; ++f) vista[f] = Fila_Grilla(p, f);
    return vista;
}

// The point of the scroll bar's track below its handle: a click there moves a page down. None
// when that part of the track is too short to click.
QPoint Bajo_El_Asa(QScrollBar *barra)
{
    QStyleOptionSlider o;
    o.initFrom(barra);
    o.orientation = barra->orientation();
    o.minimum = barra->minimum();
    o.maximum = barra->maximum();
    o.sliderPosition = barra->sliderPosition();
    o.sliderValue = barra->value();
    o.singleStep = barra->singleStep();
    o.pageStep = barra->pageStep();
    o.upsideDown = barra->invertedAppearance();
    const QRect pagina = barra->style()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarAddPage, barra);
    return pagina.height() > 4 ? pagina.center() : QPoint();
}
} // namespace

class TstReporteConsulta : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> entorno;
    std::unique_ptr<vb::MomentoFijo> reloj;

    std::string Spool(const std::string &archivo) const { return PS_Ruta_Rpt + "/" + archivo; }

    // Sends the screen's report to the spool and reads the new file back.
    Reporte Envia(frmConsulta &p)
    {
        msgbox::Script guion;
        const long antes = PDb_Base->scalar("SELECT count(*) FROM SPOOL").toInt();
        p.cmdEnvioSpool->click();
        [&] {
            QCOMPARE(guion.shown().size(), size_t(1));
            QCOMPARE(guion.shown().at(0).text, std::string("Se envió reporte al Administrador de Reportes"));
            QCOMPARE(guion.shown().at(0).title, std::string("Mensaje"));
            QCOMPARE(PDb_Base->scalar("SELECT count(*) FROM SPOOL").toInt(), antes + 1);
        }();
        const std::string archivo = PDb_Base->scalar("SELECT max(Archivo) FROM SPOOL").toString();
        return Lee(Spool(archivo));
    }

private slots:
    void init()
    {
        entorno = std::make_unique<Entorno>();
        QVERIFY(entorno->valido);
        PS_Ruta_Rpt = entorno->env->path() + "RPT";
        PS_Usuario = "DEMO";
        reloj = std::make_unique<vb::MomentoFijo>(vb::Momento{{2004, 3, 9}, 8, 5, 7});
    }
    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) w->close();
        reloj.reset();
        entorno.reset();
    }

    void documentoReportHeaderRowsAndNotes()
    {
        Inserta_Operaciones();
        frmConsultasDocumIdentidad p;
        Elige(p.cboTipoDocumento, Indice_Item(p.cboTipoDocumento, "06"));
        const Reporte r = Envia(p);
        // The report reads the type's whole item, as the list builds it, not the text it shows.
        QCOMPARE(PS_Filtro_TipoDoc, "06  -  " + std::string("REG. UNICO DE CONTRIBUYENTES") + Blancos(32) + "11 5 1");
        QCOMPARE(PDb_Base->scalar("SELECT CodRep || Secuencia || Archivo || Usuario || tip_doc_d || Doc_id_d FROM SPOOL")
                     .toString(),
                 std::string("Vekt0200000100000001.PRNDEMO6") + Declarante);

        QCOMPARE(r.etiquetas, (std::vector<std::string>{"<!font!>Courier New<!/font!>", "<!nHojas!>1<!/nHojas!>",
                                                        "<!Orientacion!>V<!/Orientacion!>",
                                                        "<!Color!>&H80000005&<!/Color!>"}));
        QCOMPARE(r.paginas.size(), size_t(1));
        const auto &l = r.pagina(0);
        for (int i = 0; i < 4; ++i) QCOMPARE(l.at(i), std::string());
        QCOMPARE(l.at(4), Margen("Quelt" + Blancos(26) + "Korvan DE OPERACIONES CON TERCEROS" + Blancos(24) + "Vekt02"));
        QCOMPARE(l.at(5), Margen("09/03/2004" + Blancos(19) + "CONSULTA POR TIPO DE DOCUMENTO    2003" + Blancos(22) +
                                 "Pag:1"));
        QCOMPARE(l.at(6), Margen("08:05:07" + Blancos(83)));
        QCOMPARE(l.at(9).substr(0, 5 + 12 + 11), Margen("INFORMANTE: ") + Declarante);
        QCOMPARE(l.at(9).size(), size_t(120));
        QCOMPARE(l.at(9).substr(79), std::string("MONEDA: NUEVOS SOLES") + Blancos(21));
        QCOMPARE(l.at(10), Regla);
        QCOMPARE(l.at(11), Margen(" NRO.   NOMBRE /                      NUMERO                    IMPORTE     TIPO DE OPERAC."));
        QCOMPARE(l.at(12), Margen(" REG.   RAZON SOCIAL                  DOCUMENTO                 TOTAL"));
        QCOMPARE(l.at(13), Regla);

        // The rows in the grid's order; leases and card rows alike are each a row.
        QCOMPARE(l.at(14), Fila(1, "álvarez sur", "20100000044", "800", "Tarjetas"));
        QCOMPARE(l.at(16), Fila(3, "CONSORCIO DOS", "20100000077", "500", "Atrib. Costo/Gasto"));
        QCOMPARE(l.at(21), Fila(8, "PEÑA S.A.C.", "20100000011", "1,000", "Costo/Gasto"));
        QCOMPARE(l.at(23), Fila(10, "ZETA RENTAS", "20100000055", "-150", "Atrib. Renta"));
        // The final notes: 7 lines.
        QCOMPARE(l.at(24), Regla);
        QCOMPARE(l.at(25), Margen("   Nota: Incluye todos los Contribuyentes "));
        QCOMPARE(l.at(26), Margen("   Tipo Documento  : REG. UNICO DE CONTRIBUYENTES"));
        QCOMPARE(l.size(), size_t(31));
        for (size_t i = 27; i < 31; ++i) QCOMPARE(l.at(i), std::string());
        for (size_t i = 0; i < l.size(); ++i) QCOMPARE(r.alturas[0][i], int(175 * (i + 1)));

        // With a number: the notes name it; a second send is the next sequence and another file.
        p.txtNumDocumento->setText("2010000001");
        p.txtNumDocumento_Change();
        const Reporte r2 = Envia(p);
        QCOMPARE(PDb_Base->scalar("SELECT max(Secuencia) || max(Archivo) FROM SPOOL WHERE CodRep = 'Vekt02'").toString(),
                 std::string("00000200000002.PRN"));
        const auto &l2 = r2.pagina(0);
        QCOMPARE(l2.at(14), Fila(1, "PEÑA S.A.C.", "20100000011", "1,000", "Costo/Gasto"));
        QCOMPARE(l2.at(17), Margen("   Nota: Incluye todos los Contribuyentes que cumplen los siguientes filtros:"));
        QCOMPARE(l2.at(18), Margen("   Tipo Documento  : REG. UNICO DE CONTRIBUYENTES"));
        QCOMPARE(l2.at(19), Margen("   Número Documento: 2010000001      "));
        QVERIFY(QFile::exists(QString::fromStdString(Spool("00000001.PRN"))));
        QVERIFY(!QFile::exists(QString::fromStdString(Spool("Prueba.txt"))));
    }

    void nombreReportNotesTheFilters()
    {
        Inserta_Operaciones();
        frmConsultaNombreRazSocial p;
        Elige(p.cboTipoPersona, Indice_Item(p.cboTipoPersona, "01"));
        Reporte r = Envia(p);
        QCOMPARE(PDb_Base->scalar("SELECT CodRep FROM SPOOL").toString(), std::string("Vekt01"));
        QCOMPARE(r.pagina(0).at(5).substr(5 + 10 + 18, 39), std::string("CONSULTA POR NOMBRE / RAZON SOCIAL 2003"));
        QCOMPARE(r.pagina(0).at(14), Fila(1, "GARCÍA ÑUÑEZ JOSÉ", "40000001", "3,000", "Ingreso"));
        QCOMPARE(r.pagina(0).at(15), Fila(2, "GARCÍA ÑUÑEZ JOSÉ", "40000001", "", "Arrendamiento"));
        QCOMPARE(r.pagina(0).at(20), Margen("   Nota: Incluye todos los Contribuyentes "));
        QCOMPARE(r.pagina(0).at(21), Margen("   Tipo  Persona: 01 PERSONA NATURAL"));

        Teclea(p.txtApellidoPaterno, "GAR");
        r = Envia(p);
        QCOMPARE(r.pagina(0).at(19), Margen("   Nota: Incluye todos los Contribuyentes que cumplen los siguientes filtros:"));
        QCOMPARE(r.pagina(0).at(21), Margen("   1er Apellido: GAR" + Blancos(17) + "2do Apellido: " + Blancos(20)));
        QCOMPARE(r.pagina(0).at(22), Margen("   1er Nombre  : " + Blancos(20) + "2do Nombre: " + Blancos(20)));

        Elige(p.cboTipoPersona, Indice_Item(p.cboTipoPersona, "02"));
        Teclea(p.txtRazonSocial, "PEÑA");
        r = Envia(p);
        QCOMPARE(r.pagina(0).at(16), Regla);
        QCOMPARE(r.pagina(0).at(18), Margen("   Tipo  Persona: 02 PERSONA JURIDICA"));
        QCOMPARE(r.pagina(0).at(19), Margen("   Razón Social: PEÑA" + Blancos(36)));
        QCOMPARE(r.pagina(0).at(20), std::string());
    }

    // The report's rows come in the screen's order: Spanish alphabetical order of the names.
    void nombreReportRowsInSpanishAlphabeticalOrder()
    {
        Inserta_Nombres();
        frmConsultaNombreRazSocial p;
        Elige(p.cboTipoPersona, Indice_Item(p.cboTipoPersona, "01"));
        const auto l = Envia(p).pagina(0);
        for (int i = 0; i < Personas_En_Orden.size(); ++i)
            QCOMPARE(QString::fromStdString(l.at(14 + i)).mid(12, 30).simplified(), Personas_En_Orden.at(i));
        QCOMPARE(l.at(14), Fila(1, "CACERES SANCHEZ JOSE", "41000007", "1,000", "Ingreso"));
        QCOMPARE(l.at(15), Fila(2, "CÁCERES SANCHEZ JOSÉ", "41000003", "1,000", "Ingreso"));

        Elige(p.cboTipoPersona, Indice_Item(p.cboTipoPersona, "02"));
        const auto e = Envia(p).pagina(0);
        for (int i = 0; i < Empresas_En_Orden.size(); ++i)
            QCOMPARE(QString::fromStdString(e.at(14 + i)).mid(12, 30).trimmed(), Empresas_En_Orden.at(i).left(30).trimmed());
    }

    // An empty name box asks for a value there: with the second surname typed alone, the rows
    // without a first surname, or without a first name, are neither listed, counted nor printed.
    void nombreAnEmptyBoxLeavesOutRowsWithoutThatName()
    {
        Inserta_Operaciones();
        Persona("Ventas", "40000003", nullptr, "ÑUÑEZ", "LUIS", nullptr, 500);
        Persona("Compras", "40000004", "GARCÍA", "ÑUÑEZ", nullptr, nullptr, 600);
        frmConsultaNombreRazSocial p;
        Elige(p.cboTipoPersona, Indice_Item(p.cboTipoPersona, "01"));
        Teclea(p.txtApellidoMaterno, "ÑU");
        p.Espera_Consulta();
        const QStringList esperadas = {"GARCÍA ÑUÑEZ JOSÉ|40000001", "GARCÍA ÑUÑEZ JOSÉ|40000001",
                                       "GARCÍA ÑUÑEZ JOSÉ|40000001", "SIN LOCAL ÑUÑEZ JOSÉ|40000009"};
        QCOMPARE(Filas_Grilla(p), esperadas);
        QCOMPARE(p.lblContador->text(), QString("4 Registro(s)"));
        QCOMPARE(Filas_Reporte(Envia(p)), esperadas);
    }

    // Another program adds and deletes rows while a query of 1,200 rows stands in a screen. Read
    // down to its end, the grid reaches the row added and its counter follows; Ctrl+End after a
    // delete lands on the list's last row, and read up from there no row comes twice; a jump into
    // the list's rear half after a row was added shows the row that stands there; a report asked
    // for after a row was added, with nothing read since, walks the rows the grid and its counter
    // show. Each time the rows, the counter and the database agree.
    void aScreenFollowsAnotherProgramsWrites_data()
    {
        QTest::addColumn<bool>("porNombre");
        QTest::newRow("query by document") << false;
        QTest::newRow("query by name") << true;
    }
    void aScreenFollowsAnotherProgramsWrites()
    {
        QFETCH(bool, porNombre);
        Garcias(1200);
        std::function<void()> elige;
        std::unique_ptr<frmConsulta> p = Pantalla_Garcias(porNombre, elige);
        elige();
        p->Espera_Consulta();
        QCOMPARE(p->lblContador->text(), QString("1200 Registro(s)"));
        auto otra = db::Database::open(PDb_Base->path());
        const char *const agrega =
            "INSERT INTO Ventas (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident, num_doc_ident,"
            " IMPORTE_TOTAL, ap_paterno, ap_materno, nombre1, ruc_estado) VALUES (?, ?, ?, '9572', '01', '1', ?, 10,"
            " 'GARCIA', 'PAZ', ?, 0)";
        const db::Params declarante{PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo()};
        auto agregada = [&](const char *numero, const char *nombre) {
            db::Params p = declarante;
            p.push_back(numero);
            p.push_back(nombre);
            otra->execute(agrega, p);
        };
        const int espera = 20000;

        agregada("41900001", "N0600B");
        Filas_Grilla(*p);
        QTRY_COMPARE_WITH_TIMEOUT(p->lblContador->text(), QString("1201 Registro(s)"), espera);
        QCOMPARE(Filas_Grilla(*p), Filas_Guardadas());

        otra->execute("DELETE FROM Ventas WHERE num_doc_ident IN ('41000100', '41001100')");
        p->gridConsultar->setFocus();
        QTest::keyClick(p->gridConsultar, Qt::Key_End, Qt::ControlModifier);
        QTRY_COMPARE_WITH_TIMEOUT(p->lblContador->text(), QString("1199 Registro(s)"), espera);
        QStringList guardadas = Filas_Guardadas();
        QCOMPARE(p->gridConsultar->currentIndex().row(), 1198);
        QCOMPARE(Fila_Grilla(*p, 1198), guardadas.last());
        QCOMPARE(Filas_Grilla(*p, true), guardadas);

        elige();   // read afresh: its first page alone
        p->Espera_Consulta();
        agregada("41900002", "N0000A");
        guardadas = Filas_Guardadas();
        // The jumps as the scroll bar makes them: each shows the rows that stand there now.
        for (int fila : {1150, 800}) {
            p->gridConsultar->verticalScrollBar()->setValue(fila);
            for (const auto &[f, texto] : Filas_En_Vista(*p)) QCOMPARE(texto, guardadas.at(f));
        }
        QTRY_COMPARE_WITH_TIMEOUT(p->lblContador->text(), QString("1200 Registro(s)"), espera);
        QCOMPARE(Filas_Grilla(*p), guardadas);

        agregada("41900003", "N1200A");
        const QStringList impresas = Filas_Reporte(Envia(*p));
        QCOMPARE(p->lblContador->text(), QString("1201 Registro(s)"));
        QCOMPARE(impresas, Filas_Guardadas());
        QCOMPARE(Filas_Grilla(*p), impresas);
    }


    // A query whose rows have all been read, paged through after another program inserted five
    // rows and deleted four: whatever moves the grid (Page Down, a click on the scroll bar's track,
    // the scroll bar dragged), the rows it shows are those the database holds in those places,
    // never a deleted one, each new one in its place; the counter and the report agree with them.
    void pagedQueryFollowsAnotherProgramsInsertAndDelete_data()
    {
        QTest::addColumn<bool>("porNombre");
        QTest::addColumn<QString>("movimiento");
        for (bool porNombre : {true, false})
            for (const char *m : {"Page Down", "scroll bar track", "scroll bar dragged"})
                QTest::newRow(qPrintable(QString(porNombre ? "by name, " : "by document, ") + m)) << porNombre << m;
    }
    void pagedQueryFollowsAnotherProgramsInsertAndDelete()
    {
        QFETCH(bool, porNombre);
        QFETCH(QString, movimiento);
        std::unique_ptr<frmConsulta> p = Garcias_Leidos(porNombre);
        QCOMPARE(p->lblContador->text(), QString("1200 Registro(s)"));
        QCOMPARE(Filas_Grilla(*p), Filas_Guardadas());   // every row read
        auto *modelo = qobject_cast<ModeloLista *>(p->datVekt);
        QVERIFY(modelo);
        QCOMPARE(modelo->Filas_Leidas(), 1200);
        p->gridConsultar->setFocus();
        p->gridConsultar->setCurrentIndex(p->datVekt->index(0, 0));
        p->gridConsultar->scrollToTop();

        const QStringList borradas = {"GARCIA PAZ N0100|41000100", "GARCIA PAZ N0400|41000400",
                                      "GARCIA PAZ N0700|41000700", "GARCIA PAZ N1000|41001000"};
        for (const char *n : {"A0001", "N0300A", "N0600A", "N0900A", "N1200A"})
            Agrega_Garcia(n, std::string("419") + n);
        Otro_Programa("DELETE FROM Ventas WHERE num_doc_ident IN ('41000100', '41000400', '41000700', '41001000')");
        const QStringList guardadas = Filas_Guardadas();
        QCOMPARE(guardadas.size(), 1201);

        // Every stop of the grid on its way down: the rows in view against those stored there.
        std::map<int, QString> vistas;
        auto mira = [&] {
            for (const auto &[fila, texto] : Filas_En_Vista(*p)) {
                QVERIFY2(fila < guardadas.size(), qPrintable(QString::number(fila)));
                QCOMPARE(texto, guardadas.at(fila));
                vistas[fila] = texto;
            }
        };
        QScrollBar *barra = p->gridConsultar->verticalScrollBar();
        for (int paso = 0; paso < 2000; ++paso) {
            if (movimiento == "Page Down") {
                if (p->gridConsultar->currentIndex().row() == p->datVekt->rowCount() - 1) break;
                QTest::keyClick(p->gridConsultar, Qt::Key_PageDown);
            } else if (movimiento == "scroll bar track") {
                if (barra->value() == barra->maximum()) break;
                // Near the end the track below the handle is too short to click: the same page step.
                const QPoint punto = Bajo_El_Asa(barra);
                if (punto.isNull()) barra->triggerAction(QAbstractSlider::SliderPageStepAdd);
                else QTest::mouseClick(barra, Qt::LeftButton, {}, punto);
            } else {
                if (paso == 2) break;
                barra->setValue(paso == 0 ? barra->maximum() / 2 : barra->maximum());
            }
            QCoreApplication::processEvents();   // the scroll bar's range follows the rows
            mira();
            if (QTest::currentTestFailed()) return;
        }
        QCOMPARE(p->lblContador->text(), QString("1201 Registro(s)"));
        QCOMPARE(p->datVekt->rowCount(), 1201);
        QCOMPARE(vistas.rbegin()->first, 1200);   // down to the list's last row
        if (movimiento != "scroll bar dragged") {
            // Every row from the first stop on shown in its place (the first move passes the first rows).
            QVERIFY(vistas.begin()->first < 20);
            QStringList nunca;
            for (int f = vistas.begin()->first; f < 1201; ++f)
                if (!vistas.count(f)) nunca << QString::number(f);
            QCOMPARE(nunca.join(","), QString());
        }
        for (const QString &borrada : borradas) QVERIFY(!Filas_Grilla(*p).contains(borrada));
        QCOMPARE(Filas_Reporte(Envia(*p)), guardadas);
    }

    // Another program writes while a query's first page is read, after its reading began: the
    // reading is older than the file, and Ctrl+End reads the query again (the row written sorts
    // before the first page, so that the count, read from the first page's name on, leaves it out).
    void aWriteDuringTheFirstPageIsFollowedByCtrlEnd_data()
    {
        QTest::addColumn<bool>("porNombre");
        QTest::newRow("query by name") << true;
        QTest::newRow("query by document") << false;
    }
    void aWriteDuringTheFirstPageIsFollowedByCtrlEnd()
    {
        QFETCH(bool, porNombre);
        Garcias(1200);
        std::function<void()> elige;
        std::unique_ptr<frmConsulta> p = Pantalla_Garcias(porNombre, elige);
        // The write runs on the reading thread once the first page is handed over, before the
        // window takes it in: the test holds the window's thread until it is done.
        std::promise<void> escrita;
        std::atomic<bool> una{false};
        LecturaAparte::Tras_Adelanto = [&] {
            if (una.exchange(true)) return;
            Agrega_Garcia("A0001", "41900001");
            escrita.set_value();
        };
        elige();
        const bool aTiempo = escrita.get_future().wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        p->Espera_Consulta();
        LecturaAparte::Tras_Adelanto = {};
        QVERIFY(aTiempo);
        QCOMPARE(p->lblContador->text(), QString("1200 Registro(s)"));

        p->gridConsultar->setFocus();
        QTest::keyClick(p->gridConsultar, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(p->lblContador->text(), QString("1201 Registro(s)"));
        QCOMPARE(p->gridConsultar->currentIndex().row(), 1200);
        QCOMPARE(Filas_Grilla(*p), Filas_Guardadas());
    }

    // A query read again after another program inserted three rows before the one the grid
    // stands on: the highlight and the rows in view stay on their records, now three rows further.
    void aRereadKeepsTheHighlightOnItsRecord_data()
    {
        QTest::addColumn<bool>("porNombre");
        QTest::newRow("query by name") << true;
        QTest::newRow("query by document") << false;
    }
    void aRereadKeepsTheHighlightOnItsRecord()
    {
        QFETCH(bool, porNombre);
        std::unique_ptr<frmConsulta> p = Garcias_Leidos(porNombre);
        p->gridConsultar->setCurrentIndex(p->datVekt->index(500, 0));
        p->gridConsultar->scrollTo(p->datVekt->index(495, 0), QAbstractItemView::PositionAtTop);
        QCOMPARE(Fila_Grilla(*p, p->gridConsultar->currentIndex().row()), QString("GARCIA PAZ N0501|41000501"));
        const QString arriba = Fila_Grilla(*p, p->gridConsultar->rowAt(0));

        for (const char *n : {"A0001", "A0002", "A0003"}) Agrega_Garcia(n, std::string("419") + n);
        QCOMPARE(Filas_Reporte(Envia(*p)), Filas_Guardadas());   // the report reads the query again first
        QCOMPARE(p->lblContador->text(), QString("1203 Registro(s)"));
        QCOMPARE(p->gridConsultar->currentIndex().row(), 503);
        QCOMPARE(Fila_Grilla(*p, p->gridConsultar->currentIndex().row()), QString("GARCIA PAZ N0501|41000501"));
        QCOMPARE(Fila_Grilla(*p, p->gridConsultar->rowAt(0)), arriba);
    }

    // The count of a query of more than two pages comes with its last page: Ctrl+End then reads
    // nothing more, and lands on the list's last row.
    void theLastPageComesWithTheCount()
    {
        std::unique_ptr<frmConsulta> p = Garcias_Leidos(true);
        auto *modelo = qobject_cast<ModeloLista *>(p->datVekt);
        QVERIFY(modelo);
        QCOMPARE(modelo->Filas_Leidas(), 2 * ModeloLista::TamanoPagina);
        p->gridConsultar->setFocus();
        QTest::keyClick(p->gridConsultar, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(p->gridConsultar->currentIndex().row(), 1199);
        QCOMPARE(modelo->Filas_Leidas(), 2 * ModeloLista::TamanoPagina);
        QCOMPARE(Fila_Grilla(*p, 1199), QString("GARCIA PAZ N1200|41001200"));
        QCOMPARE(Filas_Grilla(*p), Filas_Guardadas());
    }

    void tipoReportTotalsAndContractGroups()
    {
        Inserta_Operaciones();
        frmConsultaTipoOperacion p;
        Elige(p.cboTipoOperacion, 1);   // income
        Reporte r = Envia(p);
        QCOMPARE(PDb_Base->scalar("SELECT CodRep FROM SPOOL").toString(), std::string("Vekt03"));
        auto l = r.pagina(0);
        QCOMPARE(l.at(11), Margen(" NRO.   NOMBRE /                      NUMERO                    IMPORTE    TIPO DE OPERAC."));
        QCOMPARE(l.at(12), Margen(" REG.   RAZON SOCIAL                  DOCUMENTO                  TOTAL"));
        QCOMPARE(l.at(16), Fila(3, "PEÑA S.A.C.", "20100000011", "5,000", "Ingreso"));
        QCOMPARE(l.at(17), Regla);
        QCOMPARE(l.at(18), Margen(" Totales:" + Blancos(59) + "8,700 "));   // ends under the amounts
        QCOMPARE(l.at(19), Regla);
        QCOMPARE(l.size(), size_t(14 + 3 + 7));

        Elige(p.cboTipoOperacion, 2);   // leases: no amount, no totals line
        l = Envia(p).pagina(0);
        QCOMPARE(l.at(14), Fila(1, "GARCÍA ÑUÑEZ JOSÉ", "40000001", "", "Arrendamiento"));
        QCOMPARE(l.at(17), Margen(""));
        QCOMPARE(l.at(18), Regla);

        Elige(p.cboTipoOperacion, 5);   // contracts: the contract column, a blank line between contracts
        l = Envia(p).pagina(0);
        QCOMPARE(l.at(11), Margen(" NRO. CONT  NOMBRE /                      NUMERO                   IMPORTE   TIPO DE OPERAC."));
        QCOMPARE(l.at(12), Margen(" REG.       RAZON SOCIAL                  DOCUMENTO                TOTAL"));
        QCOMPARE(l.at(14), Fila(1, "CONSORCIO UNO", "20100000066", "400", "Atrib Ingresos", "001 "));
        QCOMPARE(l.at(15), Fila(2, "CONSORCIO UNO", "20100000066", "300", "Atrib Costo/Gasto", "    "));
        QCOMPARE(l.at(16), std::string());
        QCOMPARE(l.at(17), Fila(3, "CONSORCIO DOS", "20100000077", "500", "Atrib Costo/Gasto", "002 "));
        QCOMPARE(l.at(18), Fila(4, "CONSORCIO UNO", "20100000066", "400", "Atrib Ingresos", "    "));
        QCOMPARE(l.at(20), Margen(""));

        // Negative rentas reduce the total (1998 only).
        Fija_Periodo("1998");
        Empresa("t782arta", "20100000055", "ZETA RENTAS", -150);
        Empresa("t782arta", "20100000088", "YA RENTAS", 1000);
        frmConsultaTipoOperacion q;
        Elige(q.cboTipoOperacion, 5);
        l = Envia(q).pagina(0);
        QCOMPARE(l.at(15), Fila(2, "ZETA RENTAS", "20100000055", "-150", "Atrib. Renta"));
        QCOMPARE(l.at(17), Margen(" Totales:" + Blancos(61) + "850 "));
    }

    // Round amounts are printed in digits with their grouping, and so is their total.
    void roundAmountsInPlainDigits()
    {
        Empresa("Ventas", "20100000011", "ALFA S.A.", 200000);
        Empresa("Ventas", "20100000022", "BETA S.A.", 1000000);
        Empresa("Ventas", "20100000033", "GAMMA S.A.", 1e14);
        frmConsultaTipoOperacion p;
        Elige(p.cboTipoOperacion, 1);   // income
        auto l = Envia(p).pagina(0);
        QCOMPARE(l.at(14), Fila(1, "ALFA S.A.", "20100000011", "200,000", "Ingreso"));
        QCOMPARE(l.at(15), Fila(2, "BETA S.A.", "20100000022", "1,000,000", "Ingreso"));
        QCOMPARE(l.at(16), Fila(3, "GAMMA S.A.", "20100000033", "100,000,000,000,000", "Ingreso"));
        QVERIFY2(QString::fromStdString(l.at(18)).contains("100,000,001,200,000"), l.at(18).c_str());
    }

    void preliminarPreviewsRangesOfThePreviewFile()
    {
        Ingresos(130);
        msgbox::Script guion;
        frmConsultasDocumIdentidad p;
        p.show();
        Elige(p.cboTipoDocumento, Indice_Item(p.cboTipoDocumento, "06"));
        const Vista_Previa v = Preliminar(p, {{"2", "3"}, {"3", "9"}});
        QCOMPARE(v.titulo, QString("Impresión de 3 páginas"));
        QCOMPARE(v.total, QString("3"));
        QVERIFY(v.rango);
        QCOMPARE(v.paginas, (QList<int>{2, 1}));
        QVERIFY(!PB_Rango_Paginas);
        QVERIFY(p.isVisible());
        QVERIFY(guion.shown().empty());
        QCOMPARE(Lee(Spool("Prueba.txt")).paginas.size(), size_t(3));
        QCOMPARE(PDb_Base->scalar("SELECT count(*) FROM SPOOL").toInt(), 0LL);

        // Cancelled at once: nothing previewed, the screen stays.
        QVERIFY(Preliminar(p, {}).paginas.isEmpty());
        QVERIFY(p.isVisible());
    }

    void documentoClosesAfterAFailedPreviewTheOthersStay()
    {
        Inserta_Operaciones();
        msgbox::Script guion;
        // The preview file spoiled while the dialog is up: the viewer cannot read it.
        const auto estropea = [this] {
            auto *escritura = reportes::EscrituraAparte::De(Spool("Prueba.txt"));
            QVERIFY(escritura);
            QTRY_VERIFY(escritura->estado() == reportes::EscrituraAparte::Estado::Completa);
            QFile f(QString::fromStdString(Spool("Prueba.txt")));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("pPos|10|175|sin fin\r\n");
        };
        frmConsultaNombreRazSocial n;
        n.show();
        Elige(n.cboTipoPersona, Indice_Item(n.cboTipoPersona, "01"));
        Preliminar(n, {{"1", "1"}}, estropea);
        QVERIFY(!PB_Vista_Previa_OK);
        QVERIFY(n.isVisible());

        frmConsultasDocumIdentidad p;
        p.show();
        Elige(p.cboTipoDocumento, Indice_Item(p.cboTipoDocumento, "01"));
        Preliminar(p, {{"1", "1"}}, estropea);
        QVERIFY(!p.isVisible());
    }

    void imprimirSaysSoOnlyWhenThePrintWentOut()
    {
        Inserta_Operaciones();
        QTemporaryDir carpeta;
        const QString pdf = carpeta.filePath("impreso.pdf");
        Impresora::Fija_Pdf(pdf);
        msgbox::Script guion;
        frmConsultaTipoOperacion p;
        Elige(p.cboTipoOperacion, 1);
        p.cmdImprimir->click();   // without a Preliminar first: the current list
        Impresora::Fija_Pdf({});
        QCOMPARE(guion.shown().size(), size_t(1));
        QCOMPARE(guion.shown().at(0).text, std::string("Se envió reporte a la impresora"));
        QCOMPARE(guion.shown().at(0).title, std::string("Mensaje"));
        const QString texto = Texto_Pdf(pdf);
        QVERIFY2(texto.contains("PEÑA S.A.C.") && texto.contains("8,700") && texto.contains("Vekt03"), qPrintable(texto));
        QVERIFY(!PB_Rango_Paginas);

        // A printer that refuses the document: the viewer's message only.
        guion.clear();
        Impresora::Fija_Pdf(carpeta.filePath("no/existe/impreso.pdf"));
        p.cmdImprimir->click();
        Impresora::Fija_Pdf({});
        QVERIFY(!guion.shown().empty());
        for (const msgbox::Shown &s : guion.shown()) QVERIFY(s.text != "Se envió reporte a la impresora");
    }

    // Imprimir prints on the default printer's paper and tells only what the queue did: Letter
    // sheets with every word inside them; a refused job and a stopped service never read
    // "Se envió reporte a la impresora".
    void imprimirGoesThroughThePrintQueue()
    {
        Inserta_Operaciones();
        QTemporaryDir carpeta;
        const QString pdf = carpeta.filePath("impreso.pdf");
        ColaPrueba cola(pdf);
        cola.destino.papel = QPageSize(QPageSize::Letter);
        msgbox::Script guion;
        frmConsultaTipoOperacion p;
        Elige(p.cboTipoOperacion, 1);
        p.cmdImprimir->click();
        QCOMPARE(guion.shown().size(), size_t(1));
        QCOMPARE(guion.shown().at(0).text, std::string("Se envió reporte a la impresora"));
        QVERIFY2(tamanoPdf(pdf).startsWith("612 x 792 pts"), qPrintable(tamanoPdf(pdf)));
        // The job is named after the report, and carries the paper it was drawn on.
        QCOMPARE(cola.documento.titulo, QStringLiteral("Vekt03 Consulta por tipo de operación"));
        QCOMPARE(cola.documento.papel.id(), QPageSize::Letter);
        const QString texto = Texto_Pdf(pdf);
        QVERIFY2(texto.contains("PEÑA S.A.C.") && texto.contains("8,700") && texto.contains("Vekt03"), qPrintable(texto));
        const PalabrasPdf palabras = palabrasFueraDeHoja(pdf);
        QVERIFY(palabras.total > 20);
        QVERIFY2(palabras.fuera.isEmpty(), qPrintable(palabras.fuera.join(' ')));

        // A stopped printer holds the job: the success message says so.
        guion.clear();
        cola.respuesta = ColaPrueba::Respuesta::Detenida;
        p.cmdImprimir->click();
        QCOMPARE(guion.shown().size(), size_t(1));
        QCOMPARE(guion.shown().at(0).text, std::string("Se envió reporte a la impresora\nLa impresora Oficina está "
                                                       "detenida (Bandeja atascada):\nel reporte espera en su cola "
                                                       "hasta que la impresora se reanude."));

        guion.clear();
        cola.respuesta = ColaPrueba::Respuesta::Rechaza;
        p.cmdImprimir->click();
        QCOMPARE(cola.enviados, 3);
        QCOMPARE(guion.shown().size(), size_t(1));
        QCOMPARE(guion.shown().at(0).title, std::string("Error"));
        QCOMPARE(guion.shown().at(0).icon(), int(msgbox::Critical));
        QVERIFY(guion.shown().at(0).text.starts_with("Error : 482 Descripción : "));
        QVERIFY(guion.shown().at(0).text.ends_with(": la impresora no acepta trabajos"));

        guion.clear();
        cola.destino.estado = DestinoImpresion::SinServicio;
        p.cmdImprimir->click();
        QCOMPARE(cola.enviados, 3);
        QCOMPARE(guion.shown().size(), size_t(1));
        QVERIFY(guion.shown().at(0).text.starts_with("El servicio de impresión no responde"));
        QVERIFY(guion.shown().at(0).text.find("impresora Oficina") != std::string::npos);
    }

    void longReportsBreakPagesAndRepeatTheNotesEvery61Rows_data()
    {
        QTest::addColumn<int>("filas");
        QTest::addColumn<int>("hojas");        // the tag's estimate
        QTest::addColumn<int>("paginas");      // pages written
        QTest::addColumn<int>("ultima");       // records on the last page
        QTest::newRow("59 rows fill page 1") << 59 << 1 << 2 << 14;
        QTest::newRow("60 rows") << 60 << 1 << 2 << 15;
        QTest::newRow("61 rows") << 61 << 2 << 2 << 14 + 4 + 7;
        QTest::newRow("200 rows") << 200 << 4 << 4 << 14 + 4 + 200 - 183 + 7;
    }
    void longReportsBreakPagesAndRepeatTheNotesEvery61Rows()
    {
        QFETCH(int, filas);
        QFETCH(int, hojas);
        QFETCH(int, paginas);
        QFETCH(int, ultima);
        Ingresos(filas);
        frmConsultaTipoOperacion p;
        Elige(p.cboTipoOperacion, 1);
        QCOMPARE(p.lblContador->text(), QString::number(filas) + " Registro(s)");
        const Reporte r = Envia(p);
        QCOMPARE(r.etiquetas.at(1), "<!nHojas!>" + std::to_string(hojas) + "<!/nHojas!>");
        QCOMPARE(int(r.paginas.size()), paginas);
        QCOMPARE(int(r.paginas.back().size()), ultima);
        QCOMPARE(int(r.pagina(0).size()), 80);
        for (size_t n = 1; n < r.paginas.size(); ++n) {
            const auto &l = r.pagina(n);
            // The header again, with its page number, and Y from 175 again.
            QCOMPARE(l.at(4).substr(0, 10), Margen("Quelt"));
            QVERIFY(l.at(5).ends_with("Pag:" + std::to_string(n + 1)));
            QCOMPARE(r.alturas[n][0], 175);
            if (n + 1 < r.paginas.size()) QCOMPARE(int(l.size()), 84);
        }
        if (filas >= 61) {
            // Row 61, then the intermediate block: 9 lines, the last 4 of them on page 2.
            const auto &l = r.pagina(0);
            QCOMPARE(l.at(14 + 60), Fila(61, "EMPRESA 0061", "20000000061", "1,000", "Ingreso"));
            QCOMPARE(l.at(75), Regla);
            QCOMPARE(l.at(76), Margen(" Totales:" + Blancos(58) + "61,000 "));
            QCOMPARE(l.at(77), Regla);
            QCOMPARE(r.pagina(1).at(14 + 3), std::string());
            if (filas > 61) QCOMPARE(r.pagina(1).at(18), Fila(62, "EMPRESA 0062", "20000000062", "1,000", "Ingreso"));
        }
        const auto &fin = r.paginas.back();
        if (filas == 59) QCOMPARE(r.pagina(0).at(79), std::string());   // the final block ends page 1
        if (filas == 200) QCOMPARE(fin.at(fin.size() - 6), Margen(" Totales:" + Blancos(57) + "200,000 "));
    }

    // Cancelling the progress window while the report is being written leaves nothing of it: no
    // report file, no temporary file, no spool row, no message, no print; an earlier preview file
    // and an earlier spool row stay as they were.
    void cancelledReportLeavesNoFileNoSpoolRow_data()
    {
        QTest::addColumn<QString>("boton");
        QTest::newRow("Envio a Spool") << "cmdEnvioSpool";
        QTest::newRow("Imprimir") << "cmdImprimir";
    }
    void cancelledReportLeavesNoFileNoSpoolRow()
    {
        QFETCH(QString, boton);
        Ingresos(6000);
        const QStringList antes = Estado_Anterior();

        QTemporaryDir carpeta;
        ColaPrueba cola(carpeta.filePath("impreso.pdf"));
        msgbox::Script guion;
        frmConsultaTipoOperacion p;
        p.show();
        Elige(p.cboTipoOperacion, 1);
        QCOMPARE(p.lblContador->text(), QString("6000 Registro(s)"));

        // The window is cancelled once rows are being written into the report's temporary file.
        ProgresoReporte::Intervalo_Eventos_ms = 0;
        bool aMedias = false, rango = false;
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            if (auto *d = qobject_cast<frmImpxPag *>(QApplication::activeModalWidget())) {
                rango = true;
                d->close();
                return;
            }
            ProgresoReporte *progreso = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *v = dynamic_cast<ProgresoReporte *>(w)) progreso = v;
            if (!progreso || progreso->wasCanceled() || progreso->value() < 100) return;
            for (const QFileInfo &f : QDir(QString::fromStdString(PS_Ruta_Rpt)).entryInfoList(QDir::Files))
                if (!antes.contains(f.fileName()) && f.size() > 0) aMedias = true;
            if (aMedias) progreso->cancel();
        });
        vigia.start(0);
        p.findChild<QPushButton *>(boton)->click();
        vigia.stop();
        ProgresoReporte::Intervalo_Eventos_ms = 100;

        QVERIFY2(aMedias, "the report was not cancelled part-way");
        QVERIFY(!rango);
        QVERIFY(guion.shown().empty());
        QCOMPARE(cola.enviados, 0);
        QCOMPARE(QDir(QString::fromStdString(PS_Ruta_Rpt)).entryList(QDir::Files), antes);
        QCOMPARE(Lee(Spool("Prueba.txt")).pagina(0), std::vector<std::string>{"REPORTE ANTERIOR"});
        QCOMPARE(PDb_Base->scalar("SELECT count(*) FROM SPOOL").toInt(), 1LL);
        QVERIFY(p.isVisible());

        // The screen goes on working: the same report written whole afterwards.
        const Reporte r = Envia(p);
        QCOMPARE(r.etiquetas.at(1), std::string("<!nHojas!>99<!/nHojas!>"));
        QCOMPARE(PDb_Base->scalar("SELECT count(*) FROM SPOOL").toInt(), 2LL);
    }

    // An earlier preview file, an earlier spool row and another declarant's row.
    QStringList Estado_Anterior()
    {
        PDb_Base->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident,"
                          " num_doc_ident, IMPORTE_TOTAL, razon_social, ruc_estado)"
                          " VALUES (6, '20999999999', ?, '9572', '02', '6', '20100000099', 5000, 'OTRA SAC', 0)",
                          {Periodo()});
        PDb_Base->execute("INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, tip_doc_d, Doc_id_d)"
                          " VALUES ('Vekt07', '000001', '00000041.PRN', '2004-03-01 10:00:00', 'DEMO', 6, ?)",
                          {std::string(Declarante)});
        QDir().mkpath(QString::fromStdString(PS_Ruta_Rpt));
        reportes::ArchivoReporte anterior(Spool("Prueba.txt"));
        anterior.Escribe("pPos|10|175|REPORTE ANTERIOR|False|8|0|");
        anterior.Completa();
        return QDir(QString::fromStdString(PS_Ruta_Rpt)).entryList(QDir::Files);
    }

    // "Preliminar" writes its file away from the window: byte for byte the file of the same rows
    // written whole, and the dialog's total is the page count that file announces, at the page
    // boundaries too.
    void preliminarWritesTheReportWrittenWhole_data()
    {
        QTest::addColumn<int>("filas");
        QTest::addColumn<int>("paginas");
        QTest::newRow("1 row") << 1 << 1;
        QTest::newRow("59 rows fill page 1") << 59 << 1;
        QTest::newRow("60 rows") << 60 << 1;
        QTest::newRow("61 rows") << 61 << 2;
        QTest::newRow("121 rows") << 121 << 2;
        QTest::newRow("122 rows") << 122 << 3;
        QTest::newRow("123 rows") << 123 << 3;
        QTest::newRow("3,000 rows") << 3000 << 50;
    }
    void preliminarWritesTheReportWrittenWhole()
    {
        QFETCH(int, filas);
        QFETCH(int, paginas);
        Ingresos(filas);
        Estado_Anterior();
        msgbox::Script guion;
        frmConsultaTipoOperacion p;
        p.show();
        Elige(p.cboTipoOperacion, 1);
        const std::string prueba = Spool("Prueba.txt");
        const Vista_Previa v = Preliminar(p, {{"1", "1"}}, [&] {
            auto *escritura = reportes::EscrituraAparte::De(prueba);
            QVERIFY(escritura);
            QTRY_VERIFY(escritura->estado() == reportes::EscrituraAparte::Estado::Completa);
        });
        QVERIFY(guion.shown().empty());
        QCOMPARE(v.total, QString::number(paginas));
        QCOMPARE(v.titulo, QString("Impresión de %1 páginas").arg(paginas));
        QCOMPARE(Lee_NroHojas("Prueba.txt"), std::int16_t(paginas));
        QCOMPARE(v.paginas, QList<int>{1});
        QVERIFY(!reportes::EscrituraAparte::De(prueba));

        // The same request written whole, as "Imprimir" and "Envio a Spool" write it.
        PS_Archivo_Reporte = Spool("Entero.txt");
        Genera_Reporte("");
        const QByteArray entero = Bytes(Spool("Entero.txt"));
        QVERIFY(entero.size() > 1000);
        QVERIFY(Bytes(prueba) == entero);
        QCOMPARE(QDir(QString::fromStdString(PS_Ruta_Rpt)).entryList(QDir::Files),
                 (QStringList{"Entero.txt", "Prueba.txt"}));
    }

    // While the report is still being written a range already written is shown at once, a range
    // further on waits for its pages, and a wait given up leaves the dialog and the writing as
    // they were; each preview shows the pages of the finished file.
    void previewWhileWritingShowsThePagesWritten()
    {
        Ingresos(3000);   // 50 pages
        msgbox::Script guion;
        frmConsultaTipoOperacion p;
        p.show();
        Elige(p.cboTipoOperacion, 1);
        const std::string prueba = Spool("Prueba.txt");
        Retencion retencion(2);
        std::vector<std::vector<std::vector<std::string>>> vistas;
        bool escribiendo = false, sinArchivo = false, esperaAbandonada = false;
        Cuando<frmImpxPag>([&](frmImpxPag *d) {
            auto *escritura = reportes::EscrituraAparte::De(prueba);
            QVERIFY(escritura);
            QTRY_VERIFY(retencion.retenida);
            // Page 1 while the writer is held after page 2.
            Pide_Rango(d, "1", "1");
            QObject vigia;
            Cuando<frmPreview>([&](frmPreview *vista) {
                vistas.push_back(Textos(*vista));
                escribiendo = retencion.retenida && escritura->estado() == reportes::EscrituraAparte::Estado::Escribiendo;
                sinArchivo = !QFile::exists(QString::fromStdString(prueba));
                vista->reject();
            }, 499, &vigia);
            d->cmdAccion_Click(0);

            // Pages 5 and 6 are not there: the wait is given up.
            Pide_Rango(d, "5", "6");
            QObject vigiaEspera;
            Cuando<QProgressDialog>([&](QProgressDialog *espera) {
                espera->findChild<QPushButton *>("cmdCancelar")->click();
            }, 499, &vigiaEspera);
            d->cmdAccion_Click(0);
            esperaAbandonada = vistas.size() == 1 && retencion.retenida && d->isVisible() &&
                               escritura->estado() == reportes::EscrituraAparte::Estado::Escribiendo;

            // Pages 2 and 3 come once the writer goes on.
            Pide_Rango(d, "2", "3");
            QTimer::singleShot(50, [&] { retencion.libre = true; });
            QObject vigia2;
            Cuando<frmPreview>([&](frmPreview *vista) {
                vistas.push_back(Textos(*vista));
                vista->reject();
            }, 499, &vigia2);
            d->cmdAccion_Click(0);
            QTRY_VERIFY(escritura->estado() == reportes::EscrituraAparte::Estado::Completa);
            d->cmdAccion_Click(1);
        });
        p.cmdPreliminar->click();
        QVERIFY(escribiendo);
        QVERIFY(sinArchivo);
        QVERIFY(esperaAbandonada);
        QVERIFY(guion.shown().empty());
        const Reporte r = Lee(prueba);
        QCOMPARE(r.paginas.size(), size_t(50));
        QCOMPARE(vistas.size(), size_t(2));
        QCOMPARE(vistas[0], (std::vector<std::vector<std::string>>{r.pagina(0)}));
        QCOMPARE(vistas[1], (std::vector<std::vector<std::string>>{r.pagina(1), r.pagina(2)}));
        QVERIFY(QString::fromStdString(r.pagina(2).at(18)).contains("EMPRESA 0123"));
    }

    // "&Cancelar" of the page-range dialog while the report is being written stops it: no report
    // file, no temporary file, no spool row, no message; the earlier preview file stays whole.
    void cancelledPreliminarLeavesNoFileNoSpoolRow()
    {
        Ingresos(6000);
        const QStringList antes = Estado_Anterior();
        msgbox::Script guion;
        frmConsultaTipoOperacion p;
        p.show();
        Elige(p.cboTipoOperacion, 1);
        Retencion retencion(3);
        bool aMedias = false;
        Cuando<frmImpxPag>([&](frmImpxPag *d) {
            QTRY_VERIFY(retencion.retenida);
            for (const QFileInfo &f : QDir(QString::fromStdString(PS_Ruta_Rpt)).entryInfoList(QDir::Files))
                if (!antes.contains(f.fileName()) && f.size() > 0) aMedias = true;
            d->cmdAccion_Click(1);
        });
        p.cmdPreliminar->click();
        QVERIFY2(aMedias, "the report was not cancelled part-way");
        QVERIFY(!retencion.retenida);
        QVERIFY(guion.shown().empty());
        QCOMPARE(QDir(QString::fromStdString(PS_Ruta_Rpt)).entryList(QDir::Files), antes);
        QCOMPARE(Lee(Spool("Prueba.txt")).pagina(0), std::vector<std::string>{"REPORTE ANTERIOR"});
        QCOMPARE(PDb_Base->scalar("SELECT count(*) FROM SPOOL").toInt(), 1LL);
        QVERIFY(p.isVisible());
        QVERIFY(!PB_Rango_Paginas);

        // The screen goes on working: the report written to its end the next time.
        retencion.libre = true;
        const Vista_Previa v = Preliminar(p, {{"99", "99"}}, [this] {
            QTRY_VERIFY(reportes::EscrituraAparte::De(Spool("Prueba.txt"))->estado() ==
                        reportes::EscrituraAparte::Estado::Completa);
        });
        QCOMPARE(v.total, QString("99"));
        QCOMPARE(v.paginas, QList<int>{1});
        QCOMPARE(Lee(Spool("Prueba.txt")).paginas.size(), size_t(99));
    }

    // A report that cannot be written to its end (the disk fills) is told once, closes the
    // dialog and leaves nothing of it: the earlier preview file stays whole.
    void preliminarThatCannotBeWrittenSaysSoOnce()
    {
        Ingresos(3000);   // about 450 KB
        const QStringList antes = Estado_Anterior();
        msgbox::Script guion;
        frmConsultaTipoOperacion p;
        p.show();
        Elige(p.cboTipoOperacion, 1);
        bool cerrado = false;
        {
            LimiteTamano limite(150 * 1024);
            QVERIFY(limite.activo());
            // The disk fills once the dialog is up.
            Retencion retencion(2);
            Cuando<frmImpxPag>([&](frmImpxPag *d) {
                QTRY_VERIFY(retencion.retenida);
                retencion.libre = true;
                cerrado = QTest::qWaitFor([d] { return !d->isVisible(); }, 10000);
                if (!cerrado) d->cmdAccion_Click(1);
            });
            p.cmdPreliminar->click();
        }
        QVERIFY(cerrado);
        QCOMPARE(guion.shown().size(), size_t(1));
        const std::string texto = guion.shown().at(0).text;
        QVERIFY2(texto.starts_with("Error tecnico:") && texto.find("Prueba.txt") != std::string::npos, texto.c_str());
        QCOMPARE(guion.shown().at(0).icon(), int(msgbox::Critical));
        QCOMPARE(QDir(QString::fromStdString(PS_Ruta_Rpt)).entryList(QDir::Files), antes);
        QCOMPARE(Lee(Spool("Prueba.txt")).pagina(0), std::vector<std::string>{"REPORTE ANTERIOR"});
        QVERIFY(p.isVisible());
    }
};

QTEST_MAIN(TstReporteConsulta)
#include "tst_reporte_consulta.moc"
