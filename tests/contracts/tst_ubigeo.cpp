// The geographic-code control over the host's location catalogue, the location picker and the
// lease dialog's "Ubicación:" button.
#include "Entorno.h"
#include "FrmUBIGEO.h"
#include "ParametrosArrendamiento.h"
#include "UbigeoKorvan.h"
#include "frmArrendamiento.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QStringList Items(const QComboBox *lista)
{
    QStringList t;
    for (int i = 0; i < lista->count(); ++i) t << lista->itemText(i);
    return t;
}

void Elige_Texto(QComboBox *lista, const QString &texto)
{
    const int i = lista->findText(texto);
    QVERIFY2(i >= 0, qPrintable(texto));
    lista->setCurrentIndex(i);
}

} // namespace

class TstUbigeo : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> entorno;

private slots:
    void init()
    {
        entorno = std::make_unique<Entorno>();
        QVERIFY(entorno->valido);
        PS_Ubigeo.clear();
    }
    void cleanup() { entorno.reset(); }

    // The three lists follow each other; the code grows with the choice and is six characters
    // once a district is chosen.
    void listsAreLinked()
    {
        UbigeoKorvan control(*PDb_Base);
        control.setSelamazonia("T");
        control.setSelfrontera("T");
        QVERIFY(Items(control.cboDepartamento).contains("LIMA"));
        QCOMPARE(control.cboProvincia->count(), 0);
        QCOMPARE(control.codigoubigeo(), QString());

        Elige_Texto(control.cboDepartamento, "LIMA");
        QCOMPARE(Items(control.cboProvincia), (QStringList{"CAÑETE", "LIMA"}));
        QCOMPARE(control.codigoubigeo(), QString("15"));
        Elige_Texto(control.cboProvincia, "LIMA");
        QCOMPARE(Items(control.cboDistrito), (QStringList{"LIMA", "MIRAFLORES", "SAN BORJA", "SAN ISIDRO"}));
        QCOMPARE(control.codigoubigeo(), QString("1501"));
        Elige_Texto(control.cboDistrito, "MIRAFLORES");
        QCOMPARE(control.codigoubigeo(), QString("150122"));
        QCOMPARE(control.descripcionubigeo(), QString("LIMA - LIMA - MIRAFLORES"));

        // Another department empties the lists below it.
        Elige_Texto(control.cboDepartamento, "CUSCO");
        QCOMPARE(control.cboDistrito->count(), 0);
        QCOMPARE(control.codigoubigeo(), QString("08"));

        // Starting from a code chooses all three; an unknown code chooses nothing.
        control.setCodigoubigeo("040103");
        QCOMPARE(control.descripcionubigeo(), QString("AREQUIPA - AREQUIPA - CAYMA"));
        control.setCodigoubigeo("999999");
        QCOMPARE(control.codigoubigeo(), QString());
    }

    // The switches offer or withhold the Amazon region and the border zone.
    void switchesFilterTheCatalogue()
    {
        UbigeoKorvan control(*PDb_Base);
        QVERIFY(!Items(control.cboDepartamento).contains("LORETO"));
        QVERIFY(!Items(control.cboDepartamento).contains("TUMBES"));
        QVERIFY(Items(control.cboDepartamento).contains("LIMA"));
        control.setSelamazonia("T");
        QVERIFY(Items(control.cboDepartamento).contains("LORETO"));
        QVERIFY(!Items(control.cboDepartamento).contains("TUMBES"));
        QVERIFY(!Items(control.cboDepartamento).contains("UCAYALI"));   // Amazon and border both
        control.setSelfrontera("T");
        QVERIFY(Items(control.cboDepartamento).contains("TUMBES"));
        QVERIFY(Items(control.cboDepartamento).contains("UCAYALI"));
    }

    // The picker: a chosen district is taken; "&Aceptar" without one gives its message and stays
    // open; "&Salir" keeps the caller's code.
    void pickerTakesADistrict()
    {
        PS_Ubigeo = "150101";
        FrmUBIGEO picker;
        QCOMPARE(picker.windowTitle(), QString("Ubicación Geográfica"));
        QCOMPARE(picker.UbigeoKorvan1->codigoubigeo(), QString("150101"));
        QVERIFY(picker.UbigeoKorvan1->cboDepartamento->findText("LORETO") >= 0);
        picker.show();

        msgbox::Script script;
        Elige_Texto(picker.UbigeoKorvan1->cboProvincia, "CAÑETE");
        picker.cmdAceptar->click();
        QCOMPARE(script.shown().size(), size_t(1));
        QCOMPARE(script.shown()[0].text, std::string("No ha determinado correctamente la ubicación geográfica"));
        QCOMPARE(script.shown()[0].title, std::string("Error"));
        QCOMPARE(script.shown()[0].icon(), int(msgbox::Critical));
        QVERIFY(picker.isVisible());
        QCOMPARE(PS_Ubigeo, std::string("150101"));

        // Esc and the window manager's close leave it open.
        QTest::keyClick(&picker, Qt::Key_Escape);
        picker.close();
        QVERIFY(picker.isVisible());

        Elige_Texto(picker.UbigeoKorvan1->cboDistrito, "SAN VICENTE DE CAÑETE");
        picker.cmdAceptar->click();
        QVERIFY(!picker.isVisible());
        QCOMPARE(PS_Ubigeo, std::string("150501"));

        PS_Ubigeo = "040101";
        FrmUBIGEO otro;
        otro.show();
        Elige_Texto(otro.UbigeoKorvan1->cboDepartamento, "CUSCO");
        otro.cmdCancelar->click();
        QVERIFY(!otro.isVisible());
        QCOMPARE(PS_Ubigeo, std::string("040101"));
    }

    // The picker opens with the focus on "&Aceptar", first in its tab order; Tab goes on to
    // "&Salir", then into the location lists.
    void pickerOpensOnAceptar()
    {
        PS_Ubigeo = "150101";
        FrmUBIGEO picker;
        QVERIFY(Muestra_Activo(&picker));
        QCOMPARE(QApplication::focusWidget(), picker.cmdAceptar);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), picker.cmdCancelar);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), picker.UbigeoKorvan1->cboDepartamento);
    }

    // Enter presses the button that has the focus and nothing else: in a location list, after
    // Tab passed over "&Salir", it leaves the picker open with the choice; on "&Aceptar" it takes
    // the district, on "&Salir" it leaves the caller's code.
    void enterPressesOnlyTheFocusedButton_data()
    {
        QTest::addColumn<int>("tabs");   // from "&Aceptar": 0 itself, 1 "&Salir", 2 the department list
        QTest::addColumn<bool>("abierto");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("in a list after Salir") << 2 << true << "040101";
        QTest::newRow("on Aceptar") << 0 << false << "150501";
        QTest::newRow("on Salir") << 1 << false << "040101";
    }
    void enterPressesOnlyTheFocusedButton()
    {
        QFETCH(int, tabs);
        QFETCH(bool, abierto);
        QFETCH(QString, codigo);
        PS_Ubigeo = "040101";
        FrmUBIGEO picker;
        QVERIFY(Muestra_Activo(&picker));
        Elige_Texto(picker.UbigeoKorvan1->cboDepartamento, "LIMA");
        Elige_Texto(picker.UbigeoKorvan1->cboProvincia, "CAÑETE");
        Elige_Texto(picker.UbigeoKorvan1->cboDistrito, "SAN VICENTE DE CAÑETE");
        picker.cmdAceptar->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < tabs; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (tabs == 2) QCOMPARE(QApplication::focusWidget(), picker.UbigeoKorvan1->cboDepartamento);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(picker.isVisible(), abierto);
        QCOMPARE(QString::fromStdString(PS_Ubigeo), codigo);
        if (abierto) QCOMPARE(picker.UbigeoKorvan1->codigoubigeo(), QString("150501"));
    }

    // The dialog's button: a chosen code goes into lblUbigeo and marks the dialog changed; "&Salir"
    // without a previous code changes and marks nothing, with one it shows the same code and marks.
    void locationButton()
    {
        PS_Modo_Edicion = "1";
        frmArrendamiento d(Parametros_Arrendamiento());
        PB_Cargando = false;
        {
            Con_Modal<FrmUBIGEO> salir([](FrmUBIGEO *p) { p->cmdCancelar->click(); });
            d.cmdUbicacion_Click();
            QCOMPARE(salir.veces(), 1);
        }
        QVERIFY(d.lblUbigeo->text().isEmpty());
        QVERIFY(d.bGrabado);
        {
            Con_Modal<FrmUBIGEO> elige([](FrmUBIGEO *p) {
                p->UbigeoKorvan1->setCodigoubigeo("230101");
                p->cmdAceptar->click();
            });
            d.cmdUbicacion_Click();
        }
        QCOMPARE(d.lblUbigeo->text(), QString("230101"));
        QVERIFY(!d.bGrabado);
        d.bGrabado = true;
        {
            Con_Modal<FrmUBIGEO> salir([](FrmUBIGEO *p) {
                QCOMPARE(p->UbigeoKorvan1->codigoubigeo(), QString("230101"));
                p->cmdCancelar->click();
            });
            d.cmdUbicacion_Click();
        }
        QCOMPARE(d.lblUbigeo->text(), QString("230101"));
        QVERIFY(!d.bGrabado);
        // The activation after the picker takes the RUC state back to 1.
        PBy_Ruc_Estado = 0;
        QTRY_COMPARE(PBy_Ruc_Estado, std::uint8_t(1));
    }

    // The zone and street lists: a zone led by a blank empties and disables the zone name, an
    // ordinary one enables it again; a street type enables the street boxes for good.
    void zoneAndStreetLists()
    {
        PS_Modo_Edicion = "1";
        frmArrendamiento d(Parametros_Arrendamiento());
        PB_Cargando = false;
        QCOMPARE(d.cboTipoZona->count(), 12);
        QCOMPARE(d.cboTipoVia->count(), 12);
        QVERIFY(!d.txtNombreZona->isEnabled());
        QVERIFY(!d.txtNombreVia->isEnabled());
        d.cboTipoZona->setCurrentIndex(0);
        QCOMPARE(d.sTipoZona, std::string("01"));
        QVERIFY(d.txtNombreZona->isEnabled());
        d.txtNombreZona->setText("LOS PINOS");
        d.cboTipoZona->setCurrentIndex(1);
        QCOMPARE(d.txtNombreZona->text(), QString("LOS PINOS"));
        d.cboTipoZona->setCurrentIndex(11);
        QCOMPARE(d.sTipoZona, std::string("12"));
        QVERIFY(!d.txtNombreZona->isEnabled());
        QVERIFY(d.txtNombreZona->text().isEmpty());
        d.cboTipoZona->setCurrentIndex(0);
        QVERIFY(d.txtNombreZona->isEnabled());
        QVERIFY(!d.bGrabado);

        d.cboTipoVia->setCurrentIndex(2);
        QCOMPARE(d.sTipoVia, std::string("03"));
        for (QLineEdit *caja : {d.txtNombreVia, d.txtNroKmLote, d.txtIntDptoLote}) QVERIFY(caja->isEnabled());
        QCOMPARE(d.txtNroKmLote->maxLength(), 4);
        QCOMPARE(d.txtIntDptoLote->maxLength(), 5);
        QVERIFY(!d.txtImporteTotal->isVisibleTo(&d));
    }
};

QTEST_MAIN(TstUbigeo)
#include "tst_ubigeo.moc"
