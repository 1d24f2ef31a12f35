// The income list window on a real database: what it lists and counts, the entry dialog it opens
// in each mode, the row it keeps after a change, and the header status after the last delete.
#include "ColumnasCortadas.h"
#include "DialogoFijo.h"
#include "Entorno.h"
#include "ModeloLista.h"
#include "ParametrosLista.h"
#include "ParametrosRegistro.h"
#include "Registros.h"
#include "Ruc.h"
#include "Ventanas.h"
#include "frmBrowse.h"
#include "frmmenu.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>

namespace {

// An income row of the active declarant and year with its names.
void Fila(const std::string &tipo, const std::string &documento, const std::string &numero, const std::string &razon,
          const std::string &paterno = "", const std::string &nombre1 = "", double importe = 20000)
{
    PDb_Base->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident,"
                      " num_doc_ident, IMPORTE_TOTAL, ap_paterno, ap_materno, nombre1, nombre2, razon_social, ruc_estado)"
                      " VALUES (?, ?, ?, '9572', ?, ?, ?, ?, ?, '', ?, '', ?, 0)",
                      {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo(), tipo, documento, numero, importe, paterno,
                       nombre1, razon});
}

// `n` companies with a RUC, named "EMPRESA 0001" upwards, so that the list's order is theirs.
void Filas_Empresas(int n)
{
    PDb_Base->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
                      " INSERT INTO Ventas (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident,"
                      " num_doc_ident, IMPORTE_TOTAL, razon_social, ruc_estado)"
                      " SELECT ?, ?, ?, '9572', '02', '6', printf('20%09d', i), 10000 + i, printf('EMPRESA %04d', i), 0"
                      " FROM n",
                      {n, PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo()});
}

// The grid's scroll bar moved to `valor` in steps of `paso` rows, the grid painting the rows it
// shows after each step, as a user drags it.
void Desplaza(QTableView *grilla, int valor, int paso)
{
    QScrollBar *barra = grilla->verticalScrollBar();
    // A list that kept jumping back would never get there: the caller's checks then fail.
    for (int pasos = 0; pasos < 200; ++pasos) {
        // The list may be read again on the way, with another length.
        const int hacia = std::clamp(valor, 0, barra->maximum());
        const int actual = barra->value();
        if (actual == hacia) return;
        barra->setValue(hacia > actual ? std::min(hacia, actual + paso) : std::max(hacia, actual - paso));
        grilla->viewport()->repaint();
        QCoreApplication::processEvents();
    }
}

// One column of the grid's rows read so far.
QStringList Filas(const frmBrowse &lista, int columna)
{
    QStringList filas;
    for (int i = 0; i < lista.datos->rowCount(); ++i) filas << lista.datos->Texto(i, columna);
    return filas;
}

QString Codigo(const QComboBox *lista) { return lista->currentText().trimmed().left(2); }

} // namespace

class TstBrowse : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> entorno;
    std::unique_ptr<frmBrowse> lista;
    std::unique_ptr<QAbstractItemModelTester> probador;

    // Changes the highlighted row's amount to `importe` through "&Modificar" and its dialog, which
    // opens once.
    void Cambia_Importe(const QString &importe)
    {
        Con_Modal<frmInformado> dialogo([importe](frmInformado *d) {
            d->txtImporteTotal->setText(importe);
            d->cmdGrabar->click();
        });
        lista->cmdModificar->click();
        QCOMPARE(dialogo.veces(), 1);
    }

    // The income list as the main window opens it, shown and active. Its model is checked as the
    // list is read again, unless the test counts the rows read (the checker reads them all).
    void abre(bool comprobarModelo = true)
    {
        lista = std::make_unique<frmBrowse>(Parametros_Lista_Ventas());
        if (comprobarModelo)
            probador = std::make_unique<QAbstractItemModelTester>(
                lista->datos, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(Muestra_Activo(lista.get()));
    }

private slots:
    void init()
    {
        entorno = std::make_unique<Entorno>();
        QVERIFY(entorno->valido);
    }
    void cleanup()
    {
        probador.reset();
        lista.reset();
        entorno.reset();
        Registra_Ventana(Ventana::frmBrowse2, {});
        MapaLista::Paso = 1024;
    }

    // Every row of the declarant and year, also one whose document type has no "044" row,
    // ordered by person type, name, document type text and number; the counter counts them all.
    void listsEveryRowInOrder()
    {
        PDb_Base->execute("DELETE FROM param WHERE numero = '044' AND argumento = '-'");
        const std::string beta = Ruc("2011111111"), alfa = Ruc("2022222222");
        Fila("01", "1", "44444444", "", "ZEA", "ANA", 1500);
        Fila("02", "6", beta, "BETA SAC");
        Fila("03", "-", "00000001", "HEREDEROS PEREZ");
        Fila("02", "6", alfa, "alfa sac");
        Fila("01", "1", "11111111", "", "ABAD", "LUIS");
        // Rows of another year and of another declarant are not listed.
        PDb_Base->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident,"
                          " num_doc_ident, IMPORTE_TOTAL) VALUES (6, ?, '2002', '9572', '02', '6', '20333333333', 1),"
                          " (6, '20999999999', ?, '9572', '02', '6', '20333333333', 1)",
                          {Declarante, Periodo()});
        abre();

        QCOMPARE(Filas(*lista, frmBrowse::colNombre),
                 (QStringList{"ABAD  LUIS", "ZEA  ANA", "alfa sac  ", "BETA SAC  ", "HEREDEROS PEREZ  "}));
        QCOMPARE(Filas(*lista, frmBrowse::colNumDoc),
                 (QStringList{"11111111", "44444444", QString::fromStdString(alfa), QString::fromStdString(beta),
                              "00000001"}));
        QCOMPARE(Filas(*lista, frmBrowse::colTipoPersonaTexto),
                 (QStringList{"01 PERSONA NATURAL", "01 PERSONA NATURAL", "02 PERSONA JURIDICA",
                              "02 PERSONA JURIDICA", "03 SUCESION INDIVISA"}));
        QCOMPARE(Filas(*lista, frmBrowse::colTipoDocTexto),
                 (QStringList{"LIBRETA ELECTORAL O DNI", "LIBRETA ELECTORAL O DNI", "REG. UNICO DE CONTRIBUYENTES",
                              "REG. UNICO DE CONTRIBUYENTES", ""}));
        QCOMPARE(Filas(*lista, frmBrowse::colImporte), (QStringList{"20000", "1500", "20000", "20000", "20000"}));
        QCOMPARE(Filas(*lista, frmBrowse::colCodDoc), (QStringList{"1", "1", "6", "6", "-"}));
        QCOMPARE(lista->lblContador->text(), QString("5 Registro(s)"));

        const QStringList visibles{"Tipo persona", "Nombre /Denominación", "Tipo documento", "Nro. Documento",
                                   "Importe total"};
        QStringList vistas;
        for (int c = 0; c < lista->datos->columnCount(); ++c)
            if (!lista->gridConsultar->isColumnHidden(c))
                vistas << lista->datos->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(vistas, visibles);
        QCOMPARE(lista->datos->columnCount(), 21);
        QCOMPARE(lista->windowTitle(), QString("Operaciones que generen ingresos"));
        QCOMPARE(lista->datos->objectName(), QString("datVentas"));
        QCOMPARE(lista->gridConsultar->currentIndex().row(), 0);
    }

    // A long list opens with its first page read; the grid and the counter still count every row.
    void longListReadsItsFirstPageOnly()
    {
        Filas_Empresas(1200);
        abre(false);
        QCOMPARE(lista->datos->rowCount(), 1200);
        QCOMPARE(lista->datos->Filas_Leidas(), ModeloLista::TamanoPagina);
        QCOMPARE(lista->lblContador->text(), QString("1200 Registro(s)"));
        QCOMPARE(lista->datos->Texto(0, frmBrowse::colNombre), QString("EMPRESA 0001  "));
    }

    // An empty list: the counter reads 0 and "&Modificar" and "&Eliminar" open nothing.
    void emptyListOpensNoDialog()
    {
        abre();
        QCOMPARE(lista->lblContador->text(), QString("0 Registro(s)"));
        for (QPushButton *boton : {lista->cmdModificar, lista->cmdEliminar}) {
            QVERIFY(boton->isEnabled());
            Con_Modal<frmInformado> dialogo([](frmInformado *) {});
            boton->click();
            QCoreApplication::processEvents();
            QCOMPARE(dialogo.veces(), 0);
        }
        QVERIFY(!lista->Dialogo());
    }

    // "&Nuevo": the dialog stays open for one entry after another; the list then shows the new
    // rows in order and the counter is up by as many.
    void newRowsJoinTheList()
    {
        Fila("02", "6", Ruc("2050000000"), "MEDIO SAC");
        abre();
        QCOMPARE(lista->lblContador->text(), QString("1 Registro(s)"));
        const std::vector<std::pair<std::string, QString>> nuevos = {
            {Ruc("2060000000"), "ZETA SAC"}, {Ruc("2070000000"), "ALFA SAC"}, {Ruc("2080000000"), "OMEGA SAC"}};
        msgbox::Script script;
        QString titulo;
        Con_Modal<frmInformado> dialogo([&](frmInformado *d) {
            titulo = d->windowTitle();
            for (const auto &[ruc, razon] : nuevos) {
                Elige(d->cboTipoPersona, "02");
                d->txtNumDocIdentidad->setText(QString::fromStdString(ruc));
                d->txtRazonSocial->setText(razon);
                d->txtImporteTotal->setText("20000");
                d->cmdGrabar->click();
            }
            QVERIFY(d->isVisible());
            d->cmdCancelar->click();
        });

        lista->cmdAgregar->click();

        QCOMPARE(dialogo.veces(), 1);
        QCOMPARE(titulo, QString("Nueva operación que genere ingreso"));
        QCOMPARE(script.shown().size(), size_t(3));
        QCOMPARE(Filas(*lista, frmBrowse::colNombre),
                 (QStringList{"ALFA SAC  ", "MEDIO SAC  ", "OMEGA SAC  ", "ZETA SAC  "}));
        QCOMPARE(lista->lblContador->text(), QString("4 Registro(s)"));
        QVERIFY(!lista->Dialogo());
    }

    // "&Modificar" fills the dialog from the grid's row and leaves only the amount editable; for
    // "&Eliminar" nothing is editable.
    void rowIsShownForAChange_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QStringList>("nombres");   // paternal, first, business name
        const QString ruc = QString::fromStdString(Ruc("2012121212"));
        QTest::newRow("modify, natural person") << "2" << "01" << "1" << "12345678" << QStringList{"QUISPE", "ROSA", ""};
        QTest::newRow("modify, company") << "2" << "02" << "6" << ruc << QStringList{"", "", "EL SOL SAC"};
        QTest::newRow("modify, ticket buyer") << "2" << "04" << "6" << ruc << QStringList{"", "", "ADQUIRENTE-TICKET"};
        QTest::newRow("modify, without document") << "2" << "03" << "-" << "00000007"
                                                  << QStringList{"", "", "HEREDEROS PEREZ"};
        QTest::newRow("delete, company") << "3" << "02" << "6" << ruc << QStringList{"", "", "EL SOL SAC"};
    }
    void rowIsShownForAChange()
    {
        QFETCH(QString, modo);
        QFETCH(QString, tipo);
        QFETCH(QString, documento);
        QFETCH(QString, numero);
        QFETCH(QStringList, nombres);
        Fila(tipo.toStdString(), documento.toStdString(), numero.toStdString(), nombres[2].toStdString(),
             nombres[0].toStdString(), nombres[1].toStdString(), 123456);
        abre();
        const bool modifica = modo == "2";
        bool visto = false;
        Con_Modal<frmInformado> dialogo([&](frmInformado *d) {
            visto = true;
            QCOMPARE(d->windowTitle(), QString(modifica ? "Modificar operación que genere ingreso"
                                                        : "Eliminar operación que genere ingreso"));
            QCOMPARE(Codigo(d->cboTipoPersona), tipo);
            QCOMPARE(QString::fromStdString(d->sTipoDocIdent), documento);
            QCOMPARE(d->Sin_Documento(), documento == "-");
            QCOMPARE(d->txtNumDocIdentidad->text(), numero);
            QCOMPARE(d->txtImporteTotal->text(), QString("123456"));
            QCOMPARE((QStringList{d->txtApellidoPaterno->text(), d->txt1erNombre->text(), d->txtRazonSocial->text()}),
                     nombres);
            QCOMPARE(d->txtRazonSocial->isReadOnly(), documento == "-" || tipo == "04");
            for (QWidget *w : std::initializer_list<QWidget *>{d->cboTipoPersona, d->cboTipoDocIdentidad,
                                                               d->txtNumDocIdentidad, d->txtApellidoPaterno,
                                                               d->txtRazonSocial})
                QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
            QCOMPARE(d->txtImporteTotal->isEnabled(), modifica);
            QVERIFY(d->bGrabado);
            d->cmdCancelar->click();
        });

        (modifica ? lista->cmdModificar : lista->cmdEliminar)->click();

        QVERIFY(visto);
        QCOMPARE(Cuenta("SELECT count(*) FROM Ventas"), 1LL);
    }

    // After a change the grid is back on the changed row, also far down a long list, and shows
    // the new amount.
    void changedRowStaysCurrent_data()
    {
        QTest::addColumn<int>("filas");
        QTest::addColumn<int>("fila");
        QTest::newRow("middle of three") << 3 << 1;
        QTest::newRow("row 700 of 1200, past the first page") << 1200 << 700;
    }
    void changedRowStaysCurrent()
    {
        QFETCH(int, filas);
        QFETCH(int, fila);
        Filas_Empresas(filas);
        abre(false);   // the grid reads as the user scrolls, no further
        QCOMPARE(lista->datos->rowCount(), filas);
        lista->gridConsultar->setCurrentIndex(lista->datos->index(fila, 0));
        const QString numero = lista->datos->Texto(fila, frmBrowse::colNumDoc);
        msgbox::Script script;
        Cambia_Importe("45,000");
        QCOMPARE(script.shown().size(), size_t(1));
        QCOMPARE(Cuenta("SELECT IMPORTE_TOTAL FROM Ventas WHERE num_doc_ident = ?", {numero.toStdString()}), 45000LL);
        QCOMPARE(lista->gridConsultar->currentIndex().row(), fila);
        QCOMPARE(lista->datos->Texto(fila, frmBrowse::colNumDoc), numero);
        QCOMPARE(lista->datos->Texto(fila, frmBrowse::colImporte), QString("45000"));
        QCOMPARE(lista->lblContador->text(), QString("%1 Registro(s)").arg(filas));
    }

    // A row whose document type has no "044" row can be changed and deleted like any other.
    void rowWithoutItsDocumentTypeRowCanBeChangedAndDeleted()
    {
        PDb_Base->execute("DELETE FROM param WHERE numero = '044' AND argumento = '-'");
        Inserta_SinRuc("00000001", "03", "HEREDEROS PEREZ");
        Fila("03", "-", "00000001", "HEREDEROS PEREZ");
        Inserta_Cab(0);
        abre();
        msgbox::Script script;
        Cambia_Importe("30000");
        QCOMPARE(Cuenta("SELECT IMPORTE_TOTAL FROM Ventas"), 30000LL);
        QCOMPARE(lista->datos->Texto(0, frmBrowse::colImporte), QString("30000"));

        script.answer(msgbox::Yes);
        {
            Con_Modal<frmInformado> dialogo([](frmInformado *d) { d->cmdGrabar->click(); });
            lista->cmdEliminar->click();
            QCOMPARE(dialogo.veces(), 1);
        }
        QCOMPARE(Cuenta("SELECT count(*) FROM Ventas"), 0LL);
        QCOMPARE(Cuenta("SELECT count(*) FROM EnSinRuc"), 0LL);   // nothing refers to it any more
        QCOMPARE(lista->datos->rowCount(), 0);
        QCOMPARE(lista->lblContador->text(), QString("0 Registro(s)"));
        QCOMPARE(Estado_Cab(), 9);
    }

    // A row whose type the dialog's lists do not offer (a document type without its "044" row, one
    // the year's "899" row does not give the person type, a person type it does not give) is the
    // row "&Modificar" and "&Eliminar" act on; the row of the same number under the first offered
    // type stays as it was, directory entry included.
    void pickedRowIsTheOneActedOn_data()
    {
        QTest::addColumn<QString>("persona");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<bool>("modifica");
        for (bool modifica : {true, false}) {
            const char *modo = modifica ? "modify" : "delete";
            QTest::newRow(qPrintable(QString("%1, type 5 without a 044 row").arg(modo))) << "02" << "5" << modifica;
            QTest::newRow(qPrintable(QString("%1, type 0 not offered to companies").arg(modo))) << "02" << "0" << modifica;
            QTest::newRow(qPrintable(QString("%1, person type 07 not offered").arg(modo))) << "07" << "0" << modifica;
        }
    }
    void pickedRowIsTheOneActedOn()
    {
        QFETCH(QString, persona);
        QFETCH(QString, documento);
        QFETCH(bool, modifica);
        const std::string ruc = Ruc("2044444444");
        // The neighbour sorts first, so a dialog that fell back on its first type would find it.
        Fila("02", "6", ruc, "AAA VECINA SAC", "", "", 20000);
        Fila(persona.toStdString(), documento.toStdString(), ruc, "EMPRESA SIN PARAM 044", "", "", 30000);
        Inserta_Declarado(6, ruc, 2, "AAA VECINA SAC");
        Inserta_Cab(0);
        abre();
        int fila = -1;
        for (int i = 0; i < lista->datos->rowCount(); ++i)
            if (lista->datos->Texto(i, frmBrowse::colCodDoc) == documento &&
                lista->datos->Texto(i, frmBrowse::colTipoPersona) == persona)
                fila = i;
        QVERIFY(fila >= 0);
        lista->gridConsultar->setCurrentIndex(lista->datos->index(fila, 0));
        msgbox::Script script;
        script.answer(msgbox::Yes);
        QString tipoMostrado;
        Con_Modal<frmInformado> dialogo([&](frmInformado *d) {
            tipoMostrado = d->cboTipoDocIdentidad->currentText().trimmed().left(2);
            if (modifica) d->txtImporteTotal->setText("45000");
            d->cmdGrabar->click();
        });

        (modifica ? lista->cmdModificar : lista->cmdEliminar)->click();

        QCOMPARE(dialogo.veces(), 1);
        QCOMPARE(tipoMostrado, QString("0%1").arg(documento));
        const std::string elegida = "SELECT count(*) FROM Ventas WHERE tipo_doc_ident = ? AND tipo_persona = ?";
        if (modifica) {
            QCOMPARE(Cuenta("SELECT IMPORTE_TOTAL FROM Ventas WHERE tipo_doc_ident = ? AND tipo_persona = ?",
                            {documento.toStdString(), persona.toStdString()}),
                     45000LL);
        } else {
            QCOMPARE(Cuenta(elegida, {documento.toStdString(), persona.toStdString()}), 0LL);
        }
        QCOMPARE(Cuenta("SELECT IMPORTE_TOTAL FROM Ventas WHERE tipo_doc_ident = '6' AND tipo_persona = '02'"), 20000LL);
        QCOMPARE(PDb_Base->scalar("SELECT razon_social FROM Ventas WHERE tipo_doc_ident = '6' AND tipo_persona = '02'")
                     .toString(),
                 std::string("AAA VECINA SAC"));
        QCOMPARE(PDb_Base->scalar("SELECT Razon FROM Declarados WHERE tip_doc_c = 6 AND doc_id_c = ?", {ruc}).toString(),
                 std::string("AAA VECINA SAC"));
        QCOMPARE(lista->lblContador->text(), QString("%1 Registro(s)").arg(modifica ? 2 : 1));
    }

    // A row read after the list opened widens its column, and the window widens with it: every
    // column, the amount too, stays whole without scrolling sideways. The first row saved into an
    // empty list, and a long name on the last page reached by Ctrl+End; the nearby case is a row
    // that needs no more room than the list already has.
    void columnsStayWholeAsRowsArrive_data()
    {
        QTest::addColumn<int>("antes");
        QTest::addColumn<QString>("razon");
        QTest::addColumn<bool>("ensancha");
        const QString larga = QString(40, QChar('W'));
        QTest::newRow("first row into an empty list") << 0 << larga << true;
        QTest::newRow("long name on the last page") << 1200 << larga << true;
        QTest::newRow("short name on the last page") << 1200 << "ZZ" << false;
    }
    void columnsStayWholeAsRowsArrive()
    {
        QFETCH(int, antes);
        QFETCH(QString, razon);
        QFETCH(bool, ensancha);
        if (antes) Filas_Empresas(antes);
        abre(false);
        QCOMPARE(Columnas_Cortadas(lista->gridConsultar), QStringList());
        // While the window is narrower than the screen the columns fit, and the amount, stretched,
        // takes the rest: the columns reach the grid's right edge.
        QTableView *grilla = lista->gridConsultar;
        const int pantalla = lista->screen()->availableGeometry().width() - plataforma::Marco_Lateral_Usual;
        auto llena = [&] {
            return lista->frameGeometry().width() >= pantalla ||
                   grilla->horizontalHeader()->length() == grilla->viewport()->width();
        };
        auto fin = [&] {
            return QString("columns end at %1 in a grid %2 wide")
                .arg(grilla->horizontalHeader()->length())
                .arg(grilla->viewport()->width());
        };
        QVERIFY2(llena(), qPrintable(fin()));
        const QSize alAbrir = lista->size();

        Fila("02", "6", Ruc("2099999999"), razon.toStdString(), "", "", 200000);
        lista->Refresca_Datos();
        if (antes) {
            lista->gridConsultar->setFocus();
            QTest::keyClick(lista->gridConsultar, Qt::Key_End, Qt::ControlModifier);
            QCoreApplication::processEvents();
        }
        QCOMPARE(lista->Celda(frmBrowse::colNombre), razon + "  ");
        QCOMPARE(lista->Celda(frmBrowse::colImporte), QString("200000"));
        QCOMPARE(Columnas_Cortadas(lista->gridConsultar), QStringList());
        QVERIFY2(llena(), qPrintable(fin()));
        QCOMPARE(lista->height(), alAbrir.height());
        QCOMPARE(lista->width() > alAbrir.width(), ensancha);
        QCOMPARE(lista->minimumSize(), lista->maximumSize());
    }

    // Ctrl+End and the scroll bar's bottom reach the last of every counted row, reading only the
    // pages shown.
    void endOfTheListIsReached()
    {
        Filas_Empresas(1200);
        abre(false);
        lista->gridConsultar->setFocus();
        QTest::keyClick(lista->gridConsultar, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(lista->gridConsultar->currentIndex().row(), 1199);
        QCOMPARE(lista->Celda(frmBrowse::colNombre), QString("EMPRESA 1200  "));
        QCOMPARE(lista->datos->Filas_Leidas(), 2 * ModeloLista::TamanoPagina);

        QTest::keyClick(lista->gridConsultar, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(lista->gridConsultar->currentIndex().row(), 0);
        QScrollBar *barra = lista->gridConsultar->verticalScrollBar();
        barra->setValue(barra->maximum());
        QCoreApplication::processEvents();
        QWidget *vista = lista->gridConsultar->viewport();
        const int ultima = lista->gridConsultar->rowAt(vista->height() - 2);
        QCOMPARE(ultima, 1199);
        QCOMPARE(lista->datos->Texto(ultima, frmBrowse::colNombre), QString("EMPRESA 1200  "));
    }

    // Ctrl+End on 2,100 rows, then the scroll bar dragged up to the top: the pages read upwards
    // from the end keep the list's order. Each name has 35 rows of a document type without its
    // "044" row (no description, which sorts first) and then 35 with a RUC, so pages start and
    // end inside a name, also on a row whose description is there.
    void readingUpFromTheEndKeepsTheOrder()
    {
        PDb_Base->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2100)"
                          " INSERT INTO Ventas (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident,"
                          " num_doc_ident, IMPORTE_TOTAL, razon_social, ruc_estado)"
                          " SELECT ?, ?, ?, '9572', '02', CASE WHEN (i - 1) % 70 < 35 THEN '8' ELSE '6' END,"
                          " printf('20%09d', i), 10000 + i, printf('EMPRESA %02d', (i - 1) / 70 + 1), 0 FROM n",
                          {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo()});
        abre(false);
        QSignalSpy desfase(lista->datos, &ModeloLista::Desfasada);
        lista->gridConsultar->setFocus();
        QTest::keyClick(lista->gridConsultar, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(lista->gridConsultar->currentIndex().row(), 2099);
        QCOMPARE(lista->Celda(frmBrowse::colNumDoc), QString("20000002100"));
        QVERIFY2(lista->datos->Filas_Leidas() <= 3 * ModeloLista::TamanoPagina,
                 qPrintable(QString::number(lista->datos->Filas_Leidas())));
        Desplaza(lista->gridConsultar, 0, 150);
        // Nobody wrote: the pages read fit the count and the list was never read again.
        QCOMPARE(lista->gridConsultar->verticalScrollBar()->value(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(desfase.count(), 0);

        QStringList numeros;
        for (int i = 1; i <= 2100; ++i) numeros << QString("20%1").arg(i, 9, 10, QChar('0'));
        QCOMPARE(Filas(*lista, frmBrowse::colNumDoc), numeros);
        QCOMPARE(lista->datos->Texto(34, frmBrowse::colTipoDocTexto), QString());
        QCOMPARE(lista->datos->Texto(35, frmBrowse::colTipoDocTexto), QString("REG. UNICO DE CONTRIBUYENTES"));
        QCOMPARE(lista->lblContador->text(), QString("2100 Registro(s)"));
    }

    // Another program adds or deletes rows further down than the grid has read: as the user
    // scrolls down to where the rows no longer match the count, the list reads itself again with
    // the new count, and again the next time it happens.
    void listOutOfStepIsReadAgainWhileScrolling()
    {
        Filas_Empresas(1200);
        abre(false);
        {
            auto otra = db::Database::open(PDb_Base->path());
            otra->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident,"
                          " num_doc_ident, IMPORTE_TOTAL, razon_social, ruc_estado) VALUES"
                          " (?1, ?2, ?3, '9572', '02', '6', '30000000001', 1, 'EMPRESA 0800 A', 0),"
                          " (?1, ?2, ?3, '9572', '02', '6', '30000000002', 1, 'EMPRESA 0800 B', 0),"
                          " (?1, ?2, ?3, '9572', '02', '6', '30000000003', 1, 'EMPRESA 0800 C', 0)",
                          {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo()});
        }
        QCOMPARE(lista->datos->rowCount(), 1200);
        Desplaza(lista->gridConsultar, 1200, 100);
        QTRY_COMPARE(lista->datos->rowCount(), 1203);
        QCOMPARE(lista->lblContador->text(), QString("1203 Registro(s)"));

        // Back at the top, the window activated again (which reads its first pages afresh); then
        // rows are deleted below what it read.
        Desplaza(lista->gridConsultar, 0, 1200);
        lista->Refresca_Datos();
        QVERIFY(lista->datos->Filas_Leidas() < 900);
        {
            auto otra = db::Database::open(PDb_Base->path());
            otra->execute("DELETE FROM Ventas WHERE razon_social BETWEEN 'EMPRESA 0900' AND 'EMPRESA 0904'");
        }
        Desplaza(lista->gridConsultar, 1203, 100);
        QTRY_COMPARE(lista->datos->rowCount(), 1198);
        QCOMPARE(lista->lblContador->text(), QString("1198 Registro(s)"));
    }

    // A list longer than its map's threshold, its map read; a row changed through the list's own
    // dialog (the header's status is written by the save too); then, maybe after another
    // connection added rows at the list's start, middle and end, the user moves. The move stands:
    // a scroll-bar jump to the middle shows the middle, and a click there picks the row clicked;
    // Ctrl+End reaches the last row of the list as it is now. The save alone leaves nothing for the
    // list to read again; the other connection's rows are found, counted and shown where they stand.
    void moveAfterASaveStands_data()
    {
        QTest::addColumn<bool>("alFinal");    // the row changed is the last one (else the 11th)
        QTest::addColumn<bool>("otraEscribe");
        QTest::addColumn<bool>("alMedio");    // the move: the scroll bar to the middle (else Ctrl+End)
        QTest::newRow("own save, scroll bar to the middle") << true << false << true;
        QTest::newRow("another's insert, scroll bar to the middle") << true << true << true;
        QTest::newRow("own save, Ctrl+End") << false << false << false;
        QTest::newRow("another's insert, Ctrl+End") << false << true << false;
    }
    void moveAfterASaveStands()
    {
        QFETCH(bool, alFinal);
        QFETCH(bool, otraEscribe);
        QFETCH(bool, alMedio);
        const int filas = 4 * MapaLista::Paso + 904;
        Inserta_Cab(9);
        Filas_Empresas(filas);
        abre(false);
        QTRY_VERIFY(lista->datos->Mapa().Listo());
        QTableView *grilla = lista->gridConsultar;
        grilla->setFocus();
        if (alFinal) QTest::keyClick(grilla, Qt::Key_End, Qt::ControlModifier);
        else grilla->setCurrentIndex(lista->datos->index(10, 0));
        const QString numero = lista->Celda(frmBrowse::colNumDoc);
        {
            msgbox::Script script;
            Cambia_Importe("45,000");
        }
        QCOMPARE(Cuenta("SELECT IMPORTE_TOTAL FROM Ventas WHERE num_doc_ident = ?", {numero.toStdString()}), 45000LL);
        QCOMPARE(Estado_Cab(), 0);
        QCOMPARE(lista->Celda(frmBrowse::colNumDoc), numero);
        QVERIFY(!lista->datos->Escrita_Tras_Lectura());

        QSignalSpy desfase(lista->datos, &ModeloLista::Desfasada);
        int total = filas;
        if (otraEscribe) {
            db::Database::open(PDb_Base->path())
                ->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident,"
                          " num_doc_ident, IMPORTE_TOTAL, razon_social, ruc_estado) VALUES"
                          " (?1, ?2, ?3, '9572', '02', '6', '30000000001', 1, 'AAA PRIMERA', 0),"
                          " (?1, ?2, ?3, '9572', '02', '6', '30000000002', 1, 'EMPRESA 2000 A', 0),"
                          " (?1, ?2, ?3, '9572', '02', '6', '30000000003', 1, 'ZZZ ULTIMA', 0)",
                          {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo()});
            total += 3;
        }
        // The database's list as it is now, by name.
        QStringList nombres;
        {
            db::Recordset rs = PDb_Base->openRecordset("SELECT razon_social FROM Ventas ORDER BY razon_social",
                                                       db::RecordsetType::Snapshot);
            for (; !rs.eof(); rs.moveNext()) nombres << QString::fromStdString(rs.field(0).toString()) + "  ";
        }
        QCOMPARE(nombres.size(), total);

        QScrollBar *barra = grilla->verticalScrollBar();
        if (alMedio) {
            barra->setValue(filas / 2);
            grilla->viewport()->repaint();
        } else {
            QTest::keyClick(grilla, Qt::Key_End, Qt::ControlModifier);
        }
        if (otraEscribe) QTRY_COMPARE(lista->datos->rowCount(), total);
        QCoreApplication::processEvents();
        QCOMPARE(desfase.count(), otraEscribe ? 1 : 0);
        QCOMPARE(lista->lblContador->text(), QString("%1 Registro(s)").arg(otraEscribe ? total : filas));
        grilla->viewport()->repaint();
        const int arriba = grilla->rowAt(0);
        if (alMedio) {
            QVERIFY2(std::abs(arriba - filas / 2) <= 2, qPrintable(QString::number(arriba)));
            // The highlight stays on the changed record, out of view.
            QCOMPARE(lista->Celda(frmBrowse::colNumDoc), numero);
            // A click on a row in view picks that row.
            const QRect celda = grilla->visualRect(lista->datos->index(arriba + 3, frmBrowse::colNombre));
            QTest::mouseClick(grilla->viewport(), Qt::LeftButton, {}, celda.center());
            QCoreApplication::processEvents();
            QCOMPARE(grilla->currentIndex().row(), arriba + 3);
            QCOMPARE(lista->Celda(frmBrowse::colNombre), nombres[arriba + 3]);
            QCOMPARE(grilla->rowAt(0), arriba);
        } else {
            QCOMPARE(grilla->currentIndex().row(), total - 1);
            QCOMPARE(lista->Celda(frmBrowse::colNombre), nombres.last());
            QVERIFY(grilla->viewport()->rect().contains(grilla->visualRect(grilla->currentIndex()).center()));
        }
        // What the grid shows is the database's list as it is now.
        for (int i = arriba; i < arriba + 10 && i < total; ++i)
            QCOMPARE(lista->datos->Texto(i, frmBrowse::colNombre), nombres[i]);
        QCOMPARE(desfase.count(), otraEscribe ? 1 : 0);
    }

    // Two counterparts alike in all the list orders by (person type, name, no document type
    // description, number), told apart by their rows alone: after a change of the second, the
    // highlight is still on it, and only its amount changed.
    void twinRowsKeepTheHighlightOnTheChangedOne()
    {
        Fila("02", "5", "X-777", "EMPRESA GEMELA", "", "", 20000);
        Fila("02", "8", "X-777", "EMPRESA GEMELA", "", "", 30000);
        Fila("02", "6", Ruc("2044444444"), "EMPRESA SIGUIENTE", "", "", 40000);
        abre();
        QCOMPARE(Filas(*lista, frmBrowse::colCodDoc), (QStringList{"5", "8", "6"}));
        lista->gridConsultar->setCurrentIndex(lista->datos->index(1, 0));
        msgbox::Script script;
        Con_Modal<frmInformado> dialogo([](frmInformado *d) {
            QCOMPARE(d->txtImporteTotal->text(), QString("30000"));
            d->txtImporteTotal->setText("45000");
            d->cmdGrabar->click();
        });

        lista->cmdModificar->click();

        QCOMPARE(dialogo.veces(), 1);
        QCOMPARE(Cuenta("SELECT IMPORTE_TOTAL FROM Ventas WHERE tipo_doc_ident = '8'"), 45000LL);
        QCOMPARE(Cuenta("SELECT IMPORTE_TOTAL FROM Ventas WHERE tipo_doc_ident = '5'"), 20000LL);
        QCOMPARE(lista->gridConsultar->currentIndex().row(), 1);
        QCOMPARE(lista->Celda(frmBrowse::colCodDoc), QString("8"));
        QCOMPARE(lista->Celda(frmBrowse::colImporte), QString("45000"));
    }

    // Each reading keeps the same record current: rows another connection adds above it, one of
    // the same name among them, do not move the highlight to another record; a deleted record
    // leaves the highlight where it was.
    void currentRecordKeptAcrossReadings()
    {
        Filas_Empresas(1200);
        abre(false);
        lista->gridConsultar->setCurrentIndex(lista->datos->index(700, 0));
        const QString numero = lista->Celda(frmBrowse::colNumDoc);
        {
            auto otra = db::Database::open(PDb_Base->path());
            otra->execute("INSERT INTO Ventas (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident,"
                          " num_doc_ident, IMPORTE_TOTAL, razon_social, ruc_estado) VALUES"
                          " (?1, ?2, ?3, '9572', '02', '6', '20000000000', 1, 'EMPRESA 0701', 0),"
                          " (?1, ?2, ?3, '9572', '01', '1', '00000001', 1, 'ZETA', 0),"
                          " (?1, ?2, ?3, '9572', '02', '6', '20999999999', 1, 'AAA', 0)",
                          {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo()});
        }
        lista->Refresca_Datos();   // what each activation does
        QCOMPARE(lista->gridConsultar->currentIndex().row(), 703);
        QCOMPARE(lista->Celda(frmBrowse::colNumDoc), numero);
        QCOMPARE(lista->lblContador->text(), QString("1203 Registro(s)"));

        PDb_Base->execute("DELETE FROM Ventas WHERE num_doc_ident = ?", {numero.toStdString()});
        lista->Refresca_Datos();
        QCOMPARE(lista->gridConsultar->currentIndex().row(), 703);
        QCOMPARE(lista->Celda(frmBrowse::colNombre), QString("EMPRESA 0702  "));
    }

    // A long list's map, read after the list opened, finds the current record's place when the
    // list is read again (each activation) and serves a drag to the middle; the window closes at
    // once while a new map is being read after another program wrote.
    void aLongListsMapKeepsTheRecordAndClosesWithTheWindow()
    {
        MapaLista::Paso = 32;
        Filas_Empresas(2000);
        abre(false);
        QTRY_VERIFY(lista->datos->Mapa().Listo());
        lista->gridConsultar->setCurrentIndex(lista->datos->index(1100, 0));
        QCOMPARE(lista->Celda(frmBrowse::colNombre), QString("EMPRESA 1101  "));
        lista->Refresca_Datos();
        QCOMPARE(lista->gridConsultar->currentIndex().row(), 1100);
        QCOMPARE(lista->Celda(frmBrowse::colNombre), QString("EMPRESA 1101  "));
        QVERIFY(lista->datos->Usos_Mapa() >= 1);
        const int usos = lista->datos->Usos_Mapa();
        lista->datos->Refresca();
        Desplaza(lista->gridConsultar, 1500, 1500);
        QCOMPARE(lista->datos->Texto(lista->gridConsultar->rowAt(0), frmBrowse::colNombre),
                 QString("EMPRESA %1  ").arg(lista->gridConsultar->rowAt(0) + 1, 4, 10, QChar('0')));
        QVERIFY(lista->datos->Usos_Mapa() > usos);
        db::Database::open(PDb_Base->path())->execute("DELETE FROM Ventas WHERE razon_social = 'EMPRESA 0001'");
        lista->Refresca_Datos();
        QVERIFY(lista->datos->Mapa().Pedido() && !lista->datos->Mapa().Listo());
        lista.reset();
        QCoreApplication::processEvents();
    }

    // A click below the rows takes the highlight away: "&Modificar" and "&Eliminar" then open nothing.
    void noHighlightedRowOpensNothing()
    {
        Filas_Empresas(3);
        abre();
        QWidget *vista = lista->gridConsultar->viewport();
        QTest::mouseClick(vista, Qt::LeftButton, {}, QPoint(5, vista->height() - 3));
        QVERIFY(!lista->gridConsultar->selectionModel()->hasSelection());
        for (QPushButton *boton : {lista->cmdModificar, lista->cmdEliminar}) {
            Con_Modal<frmInformado> dialogo([](frmInformado *d) { d->cmdCancelar->click(); });
            boton->click();
            QCoreApplication::processEvents();
            QCOMPARE(dialogo.veces(), 0);
        }
        QCOMPARE(Cuenta("SELECT count(*) FROM Ventas"), 3LL);
    }

    // The header's status is recomputed when a delete leaves the list empty, and only then.
    void deleteRecomputesTheHeaderWhenTheListEmpties_data()
    {
        QTest::addColumn<int>("ventas");
        QTest::addColumn<bool>("compras");     // a cost row of the year remains
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<int>("estadoAntes");
        QTest::addColumn<int>("estadoDespues");
        const int si = msgbox::Yes, no = msgbox::No;
        QTest::newRow("the last income row") << 1 << false << si << 0 << 9;
        QTest::newRow("the last income row, cost rows remain") << 1 << true << si << 9 << 0;
        QTest::newRow("one of two: not recomputed") << 2 << false << si << 9 << 9;
        QTest::newRow("declined: not recomputed") << 1 << false << no << 9 << 9;
    }
    void deleteRecomputesTheHeaderWhenTheListEmpties()
    {
        QFETCH(int, ventas);
        QFETCH(bool, compras);
        QFETCH(int, respuesta);
        QFETCH(int, estadoAntes);
        QFETCH(int, estadoDespues);
        Filas_Empresas(ventas);
        if (compras) Inserta_Registro("Compras", "02", "6", Ruc("2090909090"));
        Inserta_Cab(estadoAntes);
        abre();
        msgbox::Script script;
        script.answer(respuesta);
        Con_Modal<frmInformado> dialogo([](frmInformado *d) { d->cmdGrabar->click(); });

        lista->cmdEliminar->click();

        QCOMPARE(dialogo.veces(), 1);
        const int quedan = respuesta == msgbox::Yes ? ventas - 1 : ventas;
        QCOMPARE(Cuenta("SELECT count(*) FROM Ventas"), static_cast<long long>(quedan));
        QCOMPARE(lista->datos->rowCount(), quedan);
        QCOMPARE(lista->lblContador->text(), QString("%1 Registro(s)").arg(quedan));
        QCOMPARE(Estado_Cab(), estadoDespues);
    }

    // A double click or Enter on a row opens it for a change.
    void rowActivationOpensItForAChange_data()
    {
        QTest::addColumn<bool>("dobleClic");
        QTest::newRow("double click") << true;
        QTest::newRow("Enter") << false;
    }
    void rowActivationOpensItForAChange()
    {
        QFETCH(bool, dobleClic);
        Filas_Empresas(2);
        abre();
        lista->gridConsultar->setCurrentIndex(lista->datos->index(1, 0));
        QString modo;
        Con_Modal<frmInformado> dialogo([&](frmInformado *d) {
            modo = QString::fromStdString(PS_Modo_Edicion);
            d->cmdCancelar->click();
        });
        QWidget *vista = lista->gridConsultar->viewport();
        if (dobleClic) {
            const QPoint centro = lista->gridConsultar->visualRect(lista->datos->index(1, 1)).center();
            // Press, release, then the double click itself, as the window system delivers them.
            const QPointF punto(centro), global(vista->mapToGlobal(centro));
            for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                      QEvent::MouseButtonRelease}) {
                const bool suelta = tipo == QEvent::MouseButtonRelease;
                QMouseEvent evento(tipo, punto, global, Qt::LeftButton, suelta ? Qt::NoButton : Qt::LeftButton, {});
                QApplication::sendEvent(vista, &evento);
            }
        } else {
            lista->gridConsultar->setFocus();
            QTest::keyClick(lista->gridConsultar, Qt::Key_Return);
        }
        QCOMPARE(dialogo.veces(), 1);
        QCOMPARE(modo, QString("2"));
        QCOMPARE(lista->gridConsultar->currentIndex().row(), 1);
    }

    // Esc anywhere in the window, or "&Salir", leaves it.
    void escapeAndSalirLeave_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Esc on the grid") << true;
        QTest::newRow("Salir") << false;
    }
    void escapeAndSalirLeave()
    {
        QFETCH(bool, escape);
        Filas_Empresas(1);
        abre();
        if (escape) QTest::keyClick(lista->gridConsultar, Qt::Key_Escape);
        else lista->cmdCancelar->click();
        QVERIFY(!lista->isVisible());
    }

    // The main window's income item opens the list, modally, for the active declarant and year.
    void theMainWindowOpensIt()
    {
        Filas_Empresas(2);
        Registra_Registros();
        frmmenu menu;
        menu.Muestra_Declarante(Declarante, "EMPRESA DECLARANTE", "2003");
        QAction *item = menu.findChild<QAction *>("mnuVentasBienesPrestacionesServContratos");
        QVERIFY(item && item->isEnabled());
        QString nombre, titulo, contador;
        bool modal = false;
        Con_Modal<frmBrowse> ventana([&](frmBrowse *l) {
            nombre = l->objectName();
            titulo = l->windowTitle();
            contador = l->lblContador->text();
            modal = l->isModal();
            l->cmdCancelar->click();
        });

        item->trigger();

        QCOMPARE(ventana.veces(), 1);
        QCOMPARE(nombre, QString("frmBrowse2"));
        QCOMPARE(titulo, QString("Operaciones que generen ingresos"));
        QCOMPARE(contador, QString("2 Registro(s)"));
        QVERIFY(modal);
    }

    // Another program is importing into the same register (a long write whose changes no longer
    // fit the engine's cache): the list still opens at once and shows what was committed, and
    // the imported rows once the import has committed.
    void opensWhileAnotherProgramImports()
    {
        Filas_Empresas(3);
        auto importacion = entorno->env->open();
        importacion->executeScript("PRAGMA cache_size = 10");
        importacion->beginTrans();
        importacion->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)"
                             " INSERT INTO Ventas (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident,"
                             " num_doc_ident, IMPORTE_TOTAL, razon_social, ruc_estado)"
                             " SELECT ?, ?, ?, '9572', '02', '6', printf('30%09d', i), i, printf('IMPORTADA %05d', i), 0"
                             " FROM n",
                             {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo()});
        PDb_Base->setBusyTimeout(100);
        abre(false);
        QCOMPARE(lista->datos->rowCount(), 3);
        QCOMPARE(lista->datos->Texto(0, frmBrowse::colNombre), QString("EMPRESA 0001  "));
        lista.reset();
        importacion->commitTrans();
        abre(false);
        QCOMPARE(lista->datos->rowCount(), 20003);
    }
};

QTEST_MAIN(TstBrowse)
#include "tst_frmBrowse.moc"
