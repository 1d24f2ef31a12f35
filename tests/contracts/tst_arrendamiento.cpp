// The lease dialog and the lease list on a real database: a new lease and its two rows, the
// income precondition, the twelve checks of "&Aceptar", the duplicate address, a tenant without
// document, modify, delete and the directory, the header status, and the income delete's cascade.
#include "Entorno.h"
#include "EliminarVentas.h"
#include "ModeloConsulta.h"
#include "ParametrosArrendamiento.h"
#include "ParametrosLista.h"
#include "Recordset.h"
#include "cNumero.h"
#include "frmArrendamiento.h"
#include "frmBrowse.h"

#include <QAbstractItemModelTester>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

const std::string Inquilino = Ruc("2055555555");
const std::string Otro = Ruc("2066666666");
const std::string Exito_Texto = Exito;
const std::string Texto_Ingreso =
    "Primero debe registrar esta operación en la opción REGISTRO/Operaciones que generen ingresos";
const std::string Texto_Duplicado = "El inmueble ya ha sido registrado anteriormente como arrendado.";

// A counterpart with its income row of the year and its directory entry, as the income save
// leaves them.
void Inquilino_Con_Ingreso(const std::string &numero, const std::string &razon = "INQUILINO SAC")
{
    Inserta_Registro("Ventas", "02", "6", numero);
    Inserta_Declarado(6, numero, 2, razon);
}

// Selects the entry whose code (the item's data) is `codigo`.
void Elige_Dato(QComboBox *lista, const QString &codigo)
{
    const int i = lista->findData(codigo);
    QVERIFY2(i >= 0, qPrintable(codigo));
    lista->setCurrentIndex(i);
}

long long Cuenta_Periodo(const std::string &tabla)
{
    return Cuenta("SELECT count(*) FROM " + tabla + " WHERE tip_doc_d = ? AND doc_id_d = ? AND periodo = ?",
                  {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo()});
}

std::string Valor(const std::string &sql, const db::Params &valores = {})
{
    return PDb_Base->scalar(sql, valores).toString();
}

// The row of `tabla` with this property code, as values in column order (cNumero last).
std::vector<db::Value> Fila(const std::string &tabla, const std::string &codigo)
{
    db::Recordset rs = PDb_Base->openRecordset("SELECT * FROM " + tabla + " WHERE cod_inm = ?",
                                               db::RecordsetType::Snapshot, {codigo});
    std::vector<db::Value> fila;
    for (int i = 0; !rs.eof() && i < rs.fieldCount(); ++i) fila.push_back(rs.field(i));
    return fila;
}

} // namespace

class TstArrendamiento : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> entorno;
    std::unique_ptr<frmArrendamiento> dlg;

    // A new lease dialog as the list opens it, not shown.
    void nuevo()
    {
        PS_Modo_Edicion = "1";
        dlg = std::make_unique<frmArrendamiento>(Parametros_Arrendamiento());
        PB_Cargando = false;
    }

    // The tenant: a company with a RUC, its number left as the user leaves the box.
    void inquilino(const std::string &numero)
    {
        Elige(dlg->cboTipoPersona, "02");   // selects its first document type, the RUC
        QCOMPARE(dlg->sTipoDocIdent, std::string("6"));
        dlg->txtNumDocIdentidad->setText(QString::fromStdString(numero));
        dlg->txtNumDocIdentidad_LostFocus();
    }

    // A complete address.
    void domicilio(const QString &via = "LAS BEGONIAS", const QString &interior = "B") { Domicilio(dlg.get(), via, interior); }
    static void Domicilio(frmArrendamiento *d, const QString &via = "LAS BEGONIAS", const QString &interior = "B")
    {
        d->lblUbigeo->setText("150122");
        Elige_Dato(d->cboTipoZona, "01");
        d->txtNombreZona->setText("SAN ANTONIO");
        Elige_Dato(d->cboTipoVia, "01");
        d->txtNombreVia->setText(via);
        d->txtNroKmLote->setText("123");
        d->txtIntDptoLote->setText(interior);
    }

    // A new lease of the tenant at the address, saved by "&Aceptar".
    void graba_lease(const std::string &numero, const QString &via = "LAS BEGONIAS", const QString &interior = "B")
    {
        nuevo();
        inquilino(numero);
        domicilio(via, interior);
        dlg->cmdGrabar_Click();
    }

    // Two tenants with their income rows and a lease each: the one a test acts on and its neighbour.
    void dos_leases()
    {
        Inquilino_Con_Ingreso(Inquilino);
        Inquilino_Con_Ingreso(Otro, "OTRO SAC");
        {
            msgbox::Script script;
            graba_lease(Inquilino);
            graba_lease(Otro, "LOS PINOS");
        }
        dlg.reset();
    }

private slots:
    void init()
    {
        entorno = std::make_unique<Entorno>();
        QVERIFY(entorno->valido);
    }
    void cleanup()
    {
        dlg.reset();
        entorno.reset();
    }

    // A new lease: the tenant row and the property row share "001", the directory entry gets
    // position 6 of its indicator, the header status becomes 0, and the dialog stays open with the
    // address for the next tenant; the next lease gets "002".
    void newLeaseWritesBothRows()
    {
        Inquilino_Con_Ingreso(Inquilino);
        Inquilino_Con_Ingreso(Otro, "OTRO SAC");
        Inserta_Cab(9);
        msgbox::Script script;
        nuevo();
        inquilino(Inquilino);
        QCOMPARE(dlg->txtRazonSocial->text(), QString("INQUILINO SAC"));   // from the directory
        domicilio();
        dlg->cmdGrabar_Click();
        QCOMPARE(Textos(script), QStringList{QString::fromStdString(Exito_Texto)});

        QCOMPARE(Cuenta_Periodo("Arrendatarios"), 1LL);
        QCOMPARE(Cuenta_Periodo("Inmuebles"), 1LL);
        const auto inquilino = Fila("Arrendatarios", "001");
        const auto inmueble = Fila("Inmuebles", "001");
        QCOMPARE(inquilino.size(), size_t(15));
        QCOMPARE(inquilino[7].toString(), Inquilino);
        QCOMPARE(inquilino[12].toString(), std::string("INQUILINO SAC"));
        QCOMPARE(inquilino.back().toString(), Calcula_cNumero(inquilino, 7));
        QCOMPARE(inmueble[5].toString(), std::string("150122"));
        QCOMPARE(inmueble[6].toString(), std::string("01"));
        QCOMPARE(inmueble[9].toString(), std::string("LAS BEGONIAS"));
        QCOMPARE(inmueble.back().toString(), Calcula_cNumero(inmueble, 5));
        QCOMPARE(Valor("SELECT indicador FROM Declarados WHERE doc_id_c = ?", {Inquilino}), std::string("0010010000"));
        QCOMPARE(Estado_Cab(), 0);

        // The tenant part is cleared, the address stays for the next tenant of the property.
        QVERIFY(dlg->txtNumDocIdentidad->text().isEmpty());
        QVERIFY(dlg->txtRazonSocial->text().isEmpty());
        QCOMPARE(dlg->lblUbigeo->text(), QString("150122"));
        QCOMPARE(dlg->txtNombreVia->text(), QString("LAS BEGONIAS"));
        QVERIFY(dlg->bGrabado);

        dlg->txtNumDocIdentidad->setText(QString::fromStdString(Otro));
        dlg->txtNumDocIdentidad_LostFocus();
        dlg->cmdGrabar_Click();
        QCOMPARE(Valor("SELECT cod_inm FROM Arrendatarios WHERE num_doc_ident = ?", {Otro}), std::string("002"));
        QCOMPARE(Cuenta_Periodo("Inmuebles"), 2LL);
    }

    // A new lease dialog shows the business-name band from the start, empty and disabled, where
    // the person type's frame will stand; choosing a person natural replaces it by the names.
    void openingShowsTheBusinessNameFrame()
    {
        nuevo();
        QVERIFY(Muestra_Activo(dlg.get()));
        QVERIFY(dlg->fraPersonaJuridica->isVisible());
        QVERIFY(!dlg->fraPersonaNatural->isVisible());
        QVERIFY(dlg->txtRazonSocial->text().isEmpty());
        QVERIFY(!dlg->txtRazonSocial->isEnabled());
        Elige(dlg->cboTipoPersona, "01");
        QVERIFY(!dlg->fraPersonaJuridica->isVisible());
        QVERIFY(dlg->fraPersonaNatural->isVisible());
        Elige(dlg->cboTipoPersona, "02");
        QVERIFY(dlg->fraPersonaJuridica->isVisible());
        QVERIFY(!dlg->fraPersonaNatural->isVisible());
        dlg->bGrabado = true;
    }

    // "&Aceptar" sets the header status to 0 after every save that passed the checks: a saved lease,
    // one refused as a duplicate address, one whose save failed and was rolled back. Checks that
    // refuse leave it as it was, and the header of the declarant's other year is never touched.
    void headerStatusAfterEverySaveThatPassedTheChecks_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("estado");
        QTest::addColumn<long long>("leases");
        QTest::newRow("saved") << "saved" << 0 << 2LL;
        QTest::newRow("duplicate address") << "duplicate" << 0 << 1LL;
        QTest::newRow("save failed") << "failed" << 0 << 1LL;
        QTest::newRow("checks refuse") << "refused" << 9 << 1LL;
    }
    void headerStatusAfterEverySaveThatPassedTheChecks()
    {
        QFETCH(QString, caso);
        QFETCH(int, estado);
        QFETCH(long long, leases);
        Inquilino_Con_Ingreso(Inquilino);
        Inquilino_Con_Ingreso(Otro, "OTRO SAC");
        {
            msgbox::Script script;
            graba_lease(Inquilino);
        }
        Inserta_Cab(9);
        const std::string anio = PS_Periodo;
        Fija_Periodo("2002");
        Inserta_Cab(9);
        Fija_Periodo(anio);
        if (caso == "failed")
            PDb_Base->executeScript("CREATE TRIGGER falla BEFORE INSERT ON Inmuebles BEGIN SELECT RAISE(ABORT, 'x'); END;");

        msgbox::Script script;
        nuevo();
        inquilino(caso == "duplicate" ? Inquilino : Otro);
        domicilio(caso == "duplicate" ? "LAS BEGONIAS" : "LOS PINOS");
        if (caso == "refused") dlg->txtNombreVia->clear();
        dlg->cmdGrabar_Click();

        QVERIFY(!script.shown().empty());
        QCOMPARE(Estado_Cab(), estado);
        QCOMPARE(Cuenta_Periodo("Inmuebles"), leases);
        Fija_Periodo("2002");
        QCOMPARE(Estado_Cab(), 9);
        Fija_Periodo(anio);
    }

    // The next code is one above the highest stored, in the declarant's year only; "999" is
    // given, past it the new lease is refused and nothing is written.
    void nextPropertyCode()
    {
        nuevo();
        QCOMPARE(dlg->Siguiente_Codigo(), std::string("001"));
        Inserta_Arrendamiento("001", "6", Ruc("2011111111"));
        Inserta_Arrendamiento("004", "6", Ruc("2022222222"));
        PDb_Base->execute("INSERT INTO Inmuebles (tip_doc_d, Doc_id_d, Periodo, Formulario, cod_inm)"
                          " VALUES (6, ?, '2002', '9572', '500')",
                          {PS_DocId_Declarante});
        QCOMPARE(dlg->Siguiente_Codigo(), std::string("005"));

        // "999" is the last code given; the lease after it is refused.
        Inserta_Arrendamiento("998", "6", Ruc("2033333333"));
        Inquilino_Con_Ingreso(Inquilino);
        Inquilino_Con_Ingreso(Otro, "OTRO SAC");
        msgbox::Script script;
        graba_lease(Inquilino);
        QCOMPARE(Textos(script), QStringList{QString::fromStdString(Exito_Texto)});
        QCOMPARE(Valor("SELECT cod_inm FROM Arrendatarios WHERE num_doc_ident = ?", {Inquilino}), std::string("999"));
        script.clear();
        graba_lease(Otro);
        QCOMPARE(script.shown().size(), size_t(1));
        QVERIFY(script.shown()[0].text.find("999") != std::string::npos);
        QCOMPARE(script.shown()[0].icon(), int(msgbox::Critical));
        QCOMPARE(Cuenta("SELECT count(*) FROM Arrendatarios WHERE num_doc_ident = ?", {Otro}), 0LL);
        QCOMPARE(Cuenta_Periodo("Inmuebles"), 4LL);
    }

    // A tenant without an income row in the year is refused when the number is left and again
    // by "&Aceptar"; the tenant part is cleared, the address stays. Its income row of another year
    // does not count.
    void tenantNeedsIncomeRow()
    {
        Inserta_Declarado(6, Inquilino, 2, "SIN VENTAS SAC");
        Inserta_Registro("Ventas", "02", "6", Inquilino);
        PDb_Base->execute("UPDATE Ventas SET Periodo = '2002' WHERE num_doc_ident = ?", {Inquilino});
        msgbox::Script script;
        nuevo();
        inquilino(Inquilino);
        QCOMPARE(Textos(script), QStringList{QString::fromStdString(Texto_Ingreso)});
        QCOMPARE(script.shown()[0].title, std::string("Mensaje"));
        QVERIFY(dlg->txtNumDocIdentidad->text().isEmpty());
        QVERIFY(dlg->txtRazonSocial->text().isEmpty());

        script.clear();
        domicilio();
        dlg->txtNumDocIdentidad->setText(QString::fromStdString(Inquilino));
        dlg->txtRazonSocial->setText("SIN VENTAS SAC");
        dlg->cmdGrabar_Click();
        QCOMPARE(Textos(script), QStringList{QString::fromStdString(Texto_Ingreso)});
        QVERIFY(dlg->txtNumDocIdentidad->text().isEmpty());
        QCOMPARE(dlg->txtNombreVia->text(), QString("LAS BEGONIAS"));
        QCOMPARE(Cuenta_Periodo("Arrendatarios"), 0LL);
    }

    // The checks of "&Aceptar", in order: each one's message (a question answered Yes stops the
    // checks too) and the control that gets the focus; nothing is written.
    void eachCheckRefuses_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QStringList>("mensajes");   // coded messages as "ER 0010", literal texts as they are
        QTest::addColumn<QString>("foco");
        QTest::newRow("1 no person type") << "persona" << QStringList{"ME 0236"} << "cboTipoPersona";
        QTest::newRow("2 no document type") << "documento" << QStringList{"ME 0009"} << "cboTipoDocIdentidad";
        QTest::newRow("3 no number") << "numero" << QStringList{"ER 0010"} << "txtNumDocIdentidad";
        QTest::newRow("4 no income row") << "ingreso" << QStringList{QString::fromStdString(Texto_Ingreso)} << "";
        QTest::newRow("4 income row of another year") << "ingreso_otro_anio"
                                                      << QStringList{QString::fromStdString(Texto_Ingreso)} << "";
        QTest::newRow("5 no business name") << "razon" << QStringList{"ER 0003", "ME 0231"} << "";
        QTest::newRow("5 no surname") << "apellido" << QStringList{"ER 0008"} << "";
        QTest::newRow("6 no location") << "ubigeo" << QStringList{"ER 0019"} << "cmdUbicacion";
        QTest::newRow("7 no zone type") << "zona" << QStringList{"No ingresó tipo de zona, ¿desea ingresarlo?"}
                                        << "cboTipoZona";
        QTest::newRow("8 no zone name") << "nombre_zona"
                                        << QStringList{"No Ingresó nombre de zona, ¿desea ingresarlo?"}
                                        << "txtNombreZona";
        QTest::newRow("9 no street type") << "via" << QStringList{"ER 0014"} << "cboTipoVia";
        QTest::newRow("9 intentional blank") << "blanco" << QStringList{"ER 0014"} << "cboTipoVia";
        QTest::newRow("10 no street name") << "nombre_via" << QStringList{"Ingrese nombre de via", "ER 0015"}
                                           << "txtNombreVia";
        QTest::newRow("11 no number, km or block") << "nro" << QStringList{"ER 0210"} << "txtNroKmLote";
        QTest::newRow("12 no interior") << "interior" << QStringList{"¿Ingresará Interior, Dpto o Lote?"}
                                        << "txtIntDptoLote";
    }
    void eachCheckRefuses()
    {
        QFETCH(QString, caso);
        QFETCH(QStringList, mensajes);
        QFETCH(QString, foco);
        Inquilino_Con_Ingreso(Inquilino);
        Inserta_Registro("Ventas", "01", "1", "44444444");
        Inserta_Declarado(1, "44444444", 1, "", "", "ANA");
        nuevo();
        QVERIFY(Muestra_Activo(dlg.get()));
        if (caso == "apellido") {
            Elige(dlg->cboTipoPersona, "01");
            Elige(dlg->cboTipoDocIdentidad, "1");
            dlg->txtNumDocIdentidad->setText("44444444");
            dlg->txtNumDocIdentidad_LostFocus();   // the directory has her first name only
            QCOMPARE(dlg->txt1erNombre->text(), QString("ANA"));
        } else if (caso == "documento") {
            Elige(dlg->cboTipoPersona, "01");
        } else if (caso != "persona") {
            inquilino(Inquilino);
        }
        if (caso != "persona" && caso != "documento") domicilio();
        // The number's own checks run as the focus leaves it, before the case's change.
        dlg->cmdGrabar->setFocus();
        if (caso == "numero") dlg->txtNumDocIdentidad->clear();
        if (caso == "ingreso") PDb_Base->execute("DELETE FROM Ventas");
        if (caso == "ingreso_otro_anio") PDb_Base->execute("UPDATE Ventas SET Periodo = '2002'");
        if (caso == "razon") dlg->txtRazonSocial->clear();
        if (caso == "ubigeo") dlg->lblUbigeo->clear();
        if (caso == "zona") dlg->cboTipoZona->setCurrentIndex(-1);
        if (caso == "nombre_zona") dlg->txtNombreZona->clear();
        if (caso == "via") dlg->cboTipoVia->setCurrentIndex(-1);
        if (caso == "blanco") Elige_Dato(dlg->cboTipoVia, "12");
        if (caso == "nombre_via") dlg->txtNombreVia->setText("   ");
        if (caso == "nro") dlg->txtNroKmLote->clear();
        if (caso == "interior") dlg->txtIntDptoLote->clear();

        // Every question is answered Yes, its default: the user goes back to the field.
        msgbox::Script script;
        dlg->cmdGrabar_Click();
        QCOMPARE(int(script.shown().size()), mensajes.size());
        for (int i = 0; i < mensajes.size(); ++i) {
            const QString &m = mensajes[i];
            if (m.startsWith("ER ") || m.startsWith("ME ")) QVERIFY2(Es_Mensaje(script.shown()[i], m.mid(3).toStdString()),
                                                                      script.shown()[i].text.c_str());
            else QCOMPARE(QString::fromStdString(script.shown()[i].text), m);
        }
        if (!foco.isEmpty()) QCOMPARE(dlg->focusWidget()->objectName(), foco);
        QCOMPARE(Cuenta_Periodo("Arrendatarios"), 0LL);
        QCOMPARE(Cuenta_Periodo("Inmuebles"), 0LL);
    }

    // Declining the zone-type, zone-name and interior questions stores the twelfth zone type (which
    // has no zone name) and an empty interior.
    void declinedQuestionsStoreDefaults()
    {
        Inquilino_Con_Ingreso(Inquilino);
        msgbox::Script script;
        script.answer(msgbox::No).answer(msgbox::No).answer(msgbox::OK);
        nuevo();
        inquilino(Inquilino);
        domicilio();
        dlg->cboTipoZona->setCurrentIndex(-1);
        dlg->txtNombreZona->clear();
        dlg->txtIntDptoLote->clear();
        dlg->cmdGrabar_Click();
        QCOMPARE(Textos(script), (QStringList{"No ingresó tipo de zona, ¿desea ingresarlo?",
                                             "¿Ingresará Interior, Dpto o Lote?", QString::fromStdString(Exito_Texto)}));
        QCOMPARE(Valor("SELECT tipo_zona FROM Inmuebles"), std::string("12"));
        QCOMPARE(Valor("SELECT nombre_zona FROM Inmuebles"), std::string(""));
        QCOMPARE(Valor("SELECT int_dpto_lote FROM Inmuebles"), std::string(""));

        // A zone with a name, the name declined: stored empty.
        script.clear();
        script.answer(msgbox::No).answer(msgbox::OK);
        dlg->txtNumDocIdentidad->setText(QString::fromStdString(Inquilino));
        dlg->txtNumDocIdentidad_LostFocus();
        Elige_Dato(dlg->cboTipoZona, "02");
        QVERIFY(dlg->txtNombreZona->isEnabled());
        dlg->txtNombreZona->clear();
        dlg->txtIntDptoLote->setText("C");
        dlg->cmdGrabar_Click();
        QCOMPARE(Textos(script), (QStringList{"No Ingresó nombre de zona, ¿desea ingresarlo?",
                                             QString::fromStdString(Exito_Texto)}));
        QCOMPARE(Valor("SELECT nombre_zona FROM Inmuebles WHERE cod_inm = '002'"), std::string(""));
    }

    // The same tenant at the same address in the year is refused; another tenant there, and the
    // same tenant at another interior, are leases of their own. A street name with a quote is
    // stored as typed and found again like any other.
    void duplicateAddressRefused()
    {
        Inquilino_Con_Ingreso(Inquilino);
        Inquilino_Con_Ingreso(Otro, "OTRO SAC");
        const QString via = "O'HIGGINS \"NORTE\"";
        msgbox::Script script;
        graba_lease(Inquilino, via);
        QCOMPARE(Valor("SELECT nombre_via FROM Inmuebles"), via.toStdString());

        script.clear();
        graba_lease(Inquilino, via.toLower());
        QCOMPARE(Textos(script), QStringList{QString::fromStdString(Texto_Duplicado)});
        QCOMPARE(script.shown()[0].title, std::string("Error"));
        QVERIFY(dlg->txtNumDocIdentidad->text().isEmpty());
        QCOMPARE(Cuenta_Periodo("Inmuebles"), 1LL);

        script.clear();
        graba_lease(Otro, via);
        graba_lease(Inquilino, via, "C");
        QCOMPARE(Textos(script), (QStringList{QString::fromStdString(Exito_Texto), QString::fromStdString(Exito_Texto)}));
        QCOMPARE(Cuenta_Periodo("Inmuebles"), 3LL);
        QCOMPARE(Cuenta("SELECT count(*) FROM Arrendatarios WHERE num_doc_ident = ?", {Inquilino}), 2LL);
    }

    // A tenant without document comes from the picker; its lease carries the correlative and RUC
    // state 1, and its EnSinRuc entry is written by the save.
    void tenantWithoutDocument()
    {
        Inserta_SinRuc("00000003", "02", "ASOCIACION SIN RUC");
        Inserta_Registro("Ventas", "02", "-", "00000003");
        msgbox::Script script;
        nuevo();
        QVERIFY(Muestra_Activo(dlg.get()));
        Elige(dlg->cboTipoPersona, "02");
        {
            Con_Picker picker([](frmSinRUC *p) {
                p->gridSinRuc->setCurrentIndex(p->gridSinRuc->model()->index(0, 0));
                p->cmdSeleccionar->click();
            });
            Elige(dlg->cboTipoDocIdentidad, "-");
            QCOMPARE(picker.veces(), 1);
        }
        QCOMPARE(dlg->txtNumDocIdentidad->text(), QString("00000003"));
        QCOMPARE(dlg->txtRazonSocial->text(), QString("ASOCIACION SIN RUC"));
        QVERIFY(!dlg->txtNumDocIdentidad->isEnabled());
        domicilio();
        QTRY_COMPARE(PBy_Ruc_Estado, std::uint8_t(1));
        dlg->cmdGrabar_Click();
        QCOMPARE(Textos(script), QStringList{QString::fromStdString(Exito_Texto)});
        QCOMPARE(Valor("SELECT num_doc_ident FROM Arrendatarios"), std::string("00000003"));
        QCOMPARE(Valor("SELECT tipo_doc_ident FROM Arrendatarios"), std::string("-"));
        QCOMPARE(Valor("SELECT ruc_estado FROM Arrendatarios"), std::string("1"));
        QCOMPARE(Cuenta("SELECT count(*) FROM EnSinRuc"), 1LL);
    }

    // An invalid RUC not in the directory: the question; No clears the tenant, Yes keeps it with
    // RUC state 1. A RUC in the directory is never questioned.
    void invalidRucQuestion()
    {
        const std::string malo = "20555555551";
        QVERIFY(Ruc("2055555555") != malo);
        Inserta_Registro("Ventas", "02", "6", malo);
        msgbox::Script script;
        script.answer(msgbox::No);
        nuevo();
        inquilino(malo);
        QCOMPARE(Textos(script), QStringList{"Número de RUC es inválido. ¿Desea continuar?"});
        QVERIFY(dlg->txtNumDocIdentidad->text().isEmpty());

        script.clear();
        script.answer(msgbox::Yes);
        dlg->txtNumDocIdentidad->setText(QString::fromStdString(malo));
        dlg->txtNumDocIdentidad_LostFocus();
        QCOMPARE(Textos(script), QStringList{"Número de RUC es inválido. ¿Desea continuar?"});
        QCOMPARE(PBy_Ruc_Estado, std::uint8_t(1));
        QCOMPARE(dlg->txtNumDocIdentidad->text(), QString::fromStdString(malo));

        script.clear();
        Inserta_Declarado(6, malo, 2, "CONOCIDA SAC");
        dlg->txtNumDocIdentidad->setText(QString::fromStdString(malo));
        dlg->txtNumDocIdentidad_LostFocus();
        QVERIFY(script.shown().empty());
        QCOMPARE(dlg->txtRazonSocial->text(), QString("CONOCIDA SAC"));
    }

    // The list: one line per tenant row ordered by property code, the visible captions, the counter
    // (which also counts a row whose person type has no "896" record), and the dialog it opens.
    void listShowsLeases()
    {
        Inserta_Arrendamiento("002", "6", Otro);
        Inserta_Arrendamiento("001", "6", Inquilino);
        PDb_Base->execute("UPDATE Arrendatarios SET tipo_persona = '09' WHERE cod_inm = '002'");
        Inserta_Arrendamiento("003", "6", Otro);
        frmBrowse lista(Parametros_Lista_Arrendamiento());
        QAbstractItemModelTester probador(lista.datos, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(lista.windowTitle(), QString("Información de arrendatarios (inquilinos)"));
        QCOMPARE(lista.datos->objectName(), QString("datArrendatario"));
        QCOMPARE(lista.datos->columnCount(), 18);
        QCOMPARE(lista.datos->rowCount(), 2);
        QCOMPARE(lista.datos->Texto(0, colArrCodInm), QString("001"));
        QCOMPARE(lista.datos->Texto(1, colArrCodInm), QString("003"));
        QCOMPARE(lista.datos->Texto(0, colArrNumDoc), QString::fromStdString(Inquilino));
        QCOMPARE(lista.datos->Texto(0, 8), QString("REG. UNICO DE CONTRIBUYENTES"));
        QCOMPARE(lista.datos->Texto(0, colArrNombRaz), QString("INQUILINO  "));
        QCOMPARE(lista.datos->Texto(0, colArrCodDoc), QString("6"));
        QCOMPARE(lista.datos->Texto(0, 10), QString());
        QStringList vistas;
        for (int c = 0; c < lista.datos->columnCount(); ++c)
            if (!lista.gridConsultar->isColumnHidden(c)) vistas << lista.datos->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(vistas, (QStringList{"Tipo persona", "Tipo documento", "Nro. Documento", "Nombre/ Denominación"}));
        QCOMPARE(lista.lblContador->text(), QString("3 Registro(s)"));
    }

    // "&Nuevo" on a list of one lease, two more saved: the grid holds every row the counter counts.
    void newLeasesJoinTheList()
    {
        Inquilino_Con_Ingreso(Inquilino);
        Inquilino_Con_Ingreso(Otro, "OTRO SAC");
        Inserta_Arrendamiento("001", "6", Ruc("2077777777"));
        frmBrowse lista(Parametros_Lista_Arrendamiento());
        QVERIFY(Muestra_Activo(&lista));
        QCOMPARE(lista.datos->rowCount(), 1);
        msgbox::Script script;
        Con_Modal<frmArrendamiento> dialogo([](frmArrendamiento *d) {
            for (const std::string &numero : {Inquilino, Otro}) {
                Elige(d->cboTipoPersona, "02");
                d->txtNumDocIdentidad->setText(QString::fromStdString(numero));
                d->txtNumDocIdentidad_LostFocus();
                Domicilio(d, QString::fromStdString("CALLE " + numero));
                d->cmdGrabar_Click();
            }
            d->cmdCancelar->click();
        });

        lista.cmdAgregar->click();

        QCOMPARE(dialogo.veces(), 1);
        QCOMPARE(Cuenta_Periodo("Arrendatarios"), 3LL);
        QCOMPARE(lista.lblContador->text(), QString("3 Registro(s)"));
        QCOMPARE(lista.datos->rowCount(), 3);
        QStringList numeros;
        for (int i = 0; i < lista.datos->rowCount(); ++i) numeros << lista.datos->Texto(i, colArrNumDoc);
        QCOMPARE(numeros, (QStringList{QString::fromStdString(Ruc("2077777777")), QString::fromStdString(Inquilino),
                                       QString::fromStdString(Otro)}));
    }

    // An empty list counts 0 and its Modificar and Eliminar open nothing.
    void emptyListOpensNothing()
    {
        frmBrowse lista(Parametros_Lista_Arrendamiento());
        QCOMPARE(lista.lblContador->text(), QString("0 Registro(s)"));
        Con_Modal<frmArrendamiento> ninguno([](frmArrendamiento *) {});
        lista.cmdModificar_Click();
        lista.cmdEliminar_Click();
        QTest::qWait(20);
        QCOMPARE(ninguno.veces(), 0);
    }

    // Modify through the list: the stored lease fills the dialog (zone and street found by their
    // codes), the tenant is locked, only the address changes; both rows keep their code and get
    // new check numbers; the header status is 0.
    void modifyThroughList()
    {
        Inquilino_Con_Ingreso(Inquilino);
        Inserta_Cab(9);
        {
            msgbox::Script script;
            graba_lease(Inquilino);
        }
        dlg.reset();
        // A zone stored as "3" (no leading zero) is the third entry.
        PDb_Base->execute("UPDATE Inmuebles SET tipo_zona = '3'");
        const std::string antes = Fila("Inmuebles", "001").back().toString();

        frmBrowse lista(Parametros_Lista_Arrendamiento());
        QVERIFY(Muestra_Activo(&lista));
        msgbox::Script script;
        bool visto = false;
        Con_Modal<frmArrendamiento> cambio([&](frmArrendamiento *d) {
            visto = true;
            QCOMPARE(d->windowTitle(), QString("Modificar - datos del inmueble arrendado"));
            QCOMPARE(d->txtNumDocIdentidad->text(), QString::fromStdString(Inquilino));
            QCOMPARE(d->txtRazonSocial->text(), QString("INQUILINO SAC"));
            QVERIFY(!d->cboTipoPersona->isEnabled());
            QVERIFY(!d->cboTipoDocIdentidad->isEnabled());
            QVERIFY(!d->txtNumDocIdentidad->isEnabled());
            QCOMPARE(d->lblUbigeo->text(), QString("150122"));
            QCOMPARE(d->cboTipoZona->currentIndex(), 2);
            QCOMPARE(d->cboTipoVia->currentData().toString(), QString("01"));
            QCOMPARE(d->txtNombreVia->text(), QString("LAS BEGONIAS"));
            QCOMPARE(d->lblident->text(), QString("001"));
            QVERIFY(d->bGrabado);
            d->txtNombreVia->setText("LOS OLIVOS");
            d->cmdGrabar_Click();
        });
        lista.cmdModificar_Click();
        QVERIFY(visto);
        QCOMPARE(Textos(script), QStringList{QString::fromStdString(Exito_Texto)});
        QCOMPARE(Cuenta_Periodo("Inmuebles"), 1LL);
        const auto inmueble = Fila("Inmuebles", "001");
        QCOMPARE(inmueble[9].toString(), std::string("LOS OLIVOS"));
        QCOMPARE(inmueble[6].toString(), std::string("03"));
        QVERIFY(inmueble.back().toString() != antes);
        QCOMPARE(inmueble.back().toString(), Calcula_cNumero(inmueble, 5));
        QCOMPARE(Fila("Arrendatarios", "001").back().toString(), Calcula_cNumero(Fila("Arrendatarios", "001"), 7));
        QCOMPARE(Estado_Cab(), 0);
    }

    // Another user saves the lease while this user has it open to modify: the save compares
    // with what the dialog read, so it is refused with ER 0554, nothing of the other user's
    // change is lost, and what this user typed stays in the open dialog, unsaved (a second
    // "&Aceptar" is refused again; "&Salir" asks, and No leaves it). A change to another lease of
    // the same declarant and year does not stop the save.
    void anotherUserChangedTheLease_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<bool>("rehusado");
        QTest::newRow("its address") << "UPDATE Inmuebles SET nro_km_mz = '77' WHERE cod_inm = '001'" << true;
        QTest::newRow("its tenant row")
            << "UPDATE Arrendatarios SET razon_social = 'INQUILINO SOCIEDAD' WHERE cod_inm = '001'" << true;
        QTest::newRow("rewritten with the same values")
            << "UPDATE Inmuebles SET int_dpto_lote = int_dpto_lote WHERE cod_inm = '001'" << false;
        QTest::newRow("another lease") << "UPDATE Inmuebles SET nro_km_mz = '77' WHERE cod_inm = '002'" << false;
    }

    void anotherUserChangedTheLease()
    {
        QFETCH(QString, cambio);
        QFETCH(bool, rehusado);
        dos_leases();
        auto otroUsuario = entorno->env->open();   // another program's connection

        frmBrowse lista(Parametros_Lista_Arrendamiento());
        QVERIFY(Muestra_Activo(&lista));
        msgbox::Script script;
        script.answer(msgbox::OK).answer(msgbox::OK).answer(msgbox::No);
        bool visto = false;
        Con_Modal<frmArrendamiento> cambioDeA([&](frmArrendamiento *d) {
            visto = true;
            QCOMPARE(d->lblident->text(), QString("001"));
            QCOMPARE(otroUsuario->execute(cambio.toStdString()), 1);
            d->txtNombreVia->setText("LOS OLIVOS");
            d->cmdGrabar_Click();
            if (!rehusado) return;
            QVERIFY(d->isVisible());
            QCOMPARE(d->txtNombreVia->text(), QString("LOS OLIVOS"));
            QVERIFY(!d->bGrabado);
            d->cmdGrabar_Click();
            QVERIFY(d->isVisible());
            d->cmdCancelar_Click();
            QVERIFY(!d->isVisible());
        });
        lista.cmdModificar_Click();
        QVERIFY(visto);
        const auto cajas = script.shown();
        if (rehusado) {
            QCOMPARE(cajas.size(), size_t(3));
            QVERIFY(Es_Mensaje(cajas[0], "0554"));
            QVERIFY(Es_Mensaje(cajas[1], "0554"));
            QCOMPARE(QString::fromStdString(cajas[2].text), QString("¿Desea guardar la información?"));
            QCOMPARE(Valor("SELECT nombre_via FROM Inmuebles WHERE cod_inm = '001'"), std::string("LAS BEGONIAS"));
        } else {
            QCOMPARE(Textos(script), QStringList{QString::fromStdString(Exito_Texto)});
            QCOMPARE(Valor("SELECT nombre_via FROM Inmuebles WHERE cod_inm = '001'"), std::string("LOS OLIVOS"));
        }
        // The other user's change stands in every case.
        if (cambio.contains("nro_km_mz")) {
            const std::string codigo = cambio.contains("'002'") ? "002" : "001";
            QCOMPARE(Valor("SELECT nro_km_mz FROM Inmuebles WHERE cod_inm = ?", {codigo}), std::string("77"));
        }
        if (cambio.contains("razon_social"))
            QCOMPARE(Valor("SELECT razon_social FROM Arrendatarios WHERE cod_inm = '001'"), std::string("INQUILINO SOCIEDAD"));
        QCOMPARE(Valor("SELECT nombre_via FROM Inmuebles WHERE cod_inm = '002'"), std::string("LOS PINOS"));
    }

    // Delete through the list: the question, then both rows go; the directory entry stays while
    // the income row refers to it, and the header is recomputed once no lease is left. A tenant
    // that nothing else refers to loses its entry.
    void deleteThroughList()
    {
        Inquilino_Con_Ingreso(Inquilino);
        Inquilino_Con_Ingreso(Otro, "OTRO SAC");
        Inserta_Cab(0);
        {
            msgbox::Script script;
            graba_lease(Inquilino);
            graba_lease(Otro);
        }
        dlg.reset();
        // Otro's income row goes without the cascade: nothing but its lease refers to it now.
        PDb_Base->execute("DELETE FROM Ventas WHERE num_doc_ident = ?", {Otro});

        frmBrowse lista(Parametros_Lista_Arrendamiento());
        QVERIFY(Muestra_Activo(&lista));
        auto elimina = [&](int fila, int respuesta) {
            lista.gridConsultar->setCurrentIndex(lista.datos->index(fila, 0));
            msgbox::Script script;
            script.answer(respuesta);
            Con_Modal<frmArrendamiento> borra([](frmArrendamiento *d) {
                QCOMPARE(d->windowTitle(), QString("Eliminar - datos del inmueble arrendado"));
                QVERIFY(!d->Frame2->isEnabled());
                QVERIFY(!d->Frame3->isEnabled());
                d->cmdGrabar_Click();
            });
            lista.cmdEliminar_Click();
            QCOMPARE(borra.veces(), 1);
            QCOMPARE(Textos(script), QStringList{"Esta seguro que desea eliminar la información seleccionada?"});
        };
        elimina(1, msgbox::No);
        QCOMPARE(Cuenta_Periodo("Arrendatarios"), 2LL);
        elimina(1, msgbox::Yes);
        QCOMPARE(Cuenta("SELECT count(*) FROM Arrendatarios WHERE cod_inm = '002'"), 0LL);
        QCOMPARE(Cuenta("SELECT count(*) FROM Inmuebles WHERE cod_inm = '002'"), 0LL);
        QCOMPARE(Cuenta("SELECT count(*) FROM Declarados WHERE doc_id_c = ?", {Otro}), 0LL);
        QCOMPARE(lista.lblContador->text(), QString("1 Registro(s)"));

        // The last lease: its tenant keeps its entry (its income row), and with no income, cost or
        // card row left in the year the header becomes 9.
        PDb_Base->execute("UPDATE Ventas SET periodo = '2002'");
        elimina(0, msgbox::Yes);
        QCOMPARE(Cuenta_Periodo("Arrendatarios"), 0LL);
        QCOMPARE(Cuenta_Periodo("Inmuebles"), 0LL);
        QCOMPARE(Cuenta("SELECT count(*) FROM Declarados WHERE doc_id_c = ?", {Inquilino}), 1LL);
        QCOMPARE(Estado_Cab(), 9);
        QCOMPARE(lista.lblContador->text(), QString("0 Registro(s)"));
    }

    // Another program changes a lease: after the list read it and before "&Modificar" or
    // "&Eliminar" (the list compares the line it shows with the tenant row as it stands: ER 0554,
    // nothing opened, the list read again on that lease), or while the delete's dialog is open (the
    // delete compares both rows with what the dialog read: ER 0554, nothing deleted, the list stays
    // open). A change to another lease lets the button and the delete through.
    void anotherUserChangedTheLeaseBeforeButtonOrDelete_data()
    {
        QTest::addColumn<QString>("cuando");   // "before the button" or "in the dialog"
        QTest::addColumn<QString>("boton");
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<bool>("rehusado");
        const QString inquilino = "UPDATE Arrendatarios SET razon_social = 'INQUILINO SOCIEDAD' WHERE cod_inm = '001'";
        const QString domicilio = "UPDATE Inmuebles SET nro_km_mz = '77' WHERE cod_inm = '001'";
        const QString otro = "UPDATE Arrendatarios SET razon_social = 'OTRO SOCIEDAD' WHERE cod_inm = '002'";
        QTest::newRow("before modify: its tenant") << "before the button" << "modificar" << inquilino << true;
        QTest::newRow("before delete: its tenant") << "before the button" << "eliminar" << inquilino << true;
        QTest::newRow("before delete: another lease") << "before the button" << "eliminar" << otro << false;
        QTest::newRow("deleting: its tenant") << "in the dialog" << "eliminar" << inquilino << true;
        QTest::newRow("deleting: its address") << "in the dialog" << "eliminar" << domicilio << true;
        QTest::newRow("deleting: another lease") << "in the dialog" << "eliminar" << otro << false;
    }
    void anotherUserChangedTheLeaseBeforeButtonOrDelete()
    {
        QFETCH(QString, cuando);
        QFETCH(QString, boton);
        QFETCH(QString, cambio);
        QFETCH(bool, rehusado);
        dos_leases();
        auto otroUsuario = entorno->env->open();

        frmBrowse lista(Parametros_Lista_Arrendamiento());
        QVERIFY(Muestra_Activo(&lista));
        lista.gridConsultar->setCurrentIndex(lista.datos->index(0, 0));
        QCOMPARE(lista.Celda(4), QString("001"));
        const bool antes = cuando == "before the button";
        if (antes) QCOMPARE(otroUsuario->execute(cambio.toStdString()), 1);
        msgbox::Script script;
        script.answer(msgbox::Yes);
        Con_Modal<frmArrendamiento> dialogo([&](frmArrendamiento *d) {
            if (!antes) QCOMPARE(otroUsuario->execute(cambio.toStdString()), 1);
            if (boton == "eliminar") d->cmdGrabar_Click();
            else d->cmdCancelar_Click();
        });
        (boton == "eliminar" ? lista.cmdEliminar : lista.cmdModificar)->click();
        QCOMPARE(dialogo.veces(), antes && rehusado ? 0 : 1);
        const auto cajas = script.shown();
        if (rehusado) {
            QVERIFY(!cajas.empty());
            QVERIFY(Es_Mensaje(cajas.back(), "0554"));
            QCOMPARE(cajas.size(), antes ? size_t(1) : size_t(2));   // the delete asks first
            QCOMPARE(Cuenta("SELECT count(*) FROM Arrendatarios WHERE cod_inm = '001'"), 1LL);
            QCOMPARE(Cuenta("SELECT count(*) FROM Inmuebles WHERE cod_inm = '001'"), 1LL);
            QVERIFY(lista.isVisible());
            // Read again on that lease: its new name shows.
            QCOMPARE(lista.Celda(4), QString("001"));
            if (cambio.contains("razon_social")) QCOMPARE(lista.Celda(11).trimmed(), QString("INQUILINO SOCIEDAD"));
        } else {
            QCOMPARE(Textos(script), QStringList{"Esta seguro que desea eliminar la información seleccionada?"});
            QCOMPARE(Cuenta("SELECT count(*) FROM Arrendatarios WHERE cod_inm = '001'"), 0LL);
            QCOMPARE(Cuenta("SELECT count(*) FROM Inmuebles WHERE cod_inm = '001'"), 0LL);
        }
        // The other lease stays whole.
        QCOMPARE(Cuenta("SELECT count(*) FROM Arrendatarios WHERE cod_inm = '002'"), 1LL);
        QCOMPARE(Cuenta("SELECT count(*) FROM Inmuebles WHERE cod_inm = '002'"), 1LL);
    }

    // A tenant number stored with trailing blanks, as an earlier program wrote it: the lease
    // dialog opened from the list acts on that lease, and the unpadded neighbour's lease, its
    // income row and its directory entry stay as they were.
    void paddedTenantNumberIsItsOwnLease()
    {
        const std::string relleno = Inquilino + "    ";
        Inserta_Arrendamiento("001", "6", relleno);
        Inquilino_Con_Ingreso(Inquilino, "VECINO SAC");
        Inserta_Arrendamiento("002", "6", Inquilino);
        PDb_Base->execute("UPDATE Arrendatarios SET razon_social = 'VECINO SAC' WHERE cod_inm = '002'");
        Inserta_Declarado(6, relleno, 2, "RELLENO SAC");

        frmBrowse lista(Parametros_Lista_Arrendamiento());
        QVERIFY(Muestra_Activo(&lista));
        lista.gridConsultar->setCurrentIndex(lista.datos->index(0, 0));
        QCOMPARE(lista.Celda(9), QString::fromStdString(relleno));
        msgbox::Script script;
        script.answer(msgbox::Yes);
        Con_Modal<frmArrendamiento> borra([](frmArrendamiento *d) {
            QCOMPARE(d->lblident->text(), QString("001"));
            d->cmdGrabar_Click();
        });
        lista.cmdEliminar_Click();
        QCOMPARE(borra.veces(), 1);
        QCOMPARE(Textos(script), QStringList{"Esta seguro que desea eliminar la información seleccionada?"});
        QCOMPARE(Cuenta("SELECT count(*) FROM Arrendatarios WHERE num_doc_ident = ?", {relleno}), 0LL);
        QCOMPARE(Cuenta("SELECT count(*) FROM Declarados WHERE doc_id_c = ?", {relleno}), 0LL);
        QCOMPARE(Cuenta("SELECT count(*) FROM Arrendatarios WHERE num_doc_ident = ?", {Inquilino}), 1LL);
        QCOMPARE(Valor("SELECT Razon FROM Declarados WHERE doc_id_c = ?", {Inquilino}), std::string("VECINO SAC"));
    }

    // The delete removes every tenant row of the lease's code, so its question names every tenant
    // besides the one the dialog shows, whenever another program wrote it: before the list read
    // the year, after it and before "&Eliminar", or while the dialog was open; "No" leaves them
    // all. A tenant added or changed under the code while the question is open stops the delete
    // with ER 0554 and nothing is deleted. The same code of another year or declarant is no part
    // of the lease: not named, and it stays. A tenant of the shown one's number under another
    // document type is another tenant: named, and deleted with the lease.
    void deleteNamesEveryTenantOfItsCode_data()
    {
        QTest::addColumn<QString>("cuando");   // before the list, before the button, in the dialog, at the question
        QTest::addColumn<QString>("periodo");
        QTest::addColumn<QString>("declarante");
        QTest::addColumn<QString>("cambio");   // at the question: what another program does then
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<QString>("fin");      // deleted, kept, refused
        QTest::addColumn<bool>("mismoNumero"); // the other tenant has the shown one's number, document type "1"
        const QString d = QString::fromStdString(Declarante);
        QTest::newRow("added after the list read") << "before the button" << "2003" << d << "" << int(msgbox::Yes)
                                                   << "deleted" << false;
        QTest::newRow("added after the list read, No")
            << "before the button" << "2003" << d << "" << int(msgbox::No) << "kept" << false;
        QTest::newRow("added before the list read") << "before the list" << "2003" << d << "" << int(msgbox::Yes)
                                                    << "deleted" << false;
        QTest::newRow("added while the dialog is open")
            << "in the dialog" << "2003" << d << "" << int(msgbox::Yes) << "deleted" << false;
        QTest::newRow("another added at the question")
            << "before the button" << "2003" << d << "insert" << int(msgbox::Yes) << "refused" << false;
        QTest::newRow("the named one changed at the question")
            << "before the button" << "2003" << d << "update" << int(msgbox::Yes) << "refused" << false;
        QTest::newRow("the named one deleted at the question")
            << "before the button" << "2003" << d << "delete" << int(msgbox::Yes) << "deleted" << false;
        QTest::newRow("the same code, another year")
            << "before the button" << "2002" << d << "" << int(msgbox::Yes) << "deleted" << false;
        QTest::newRow("the same code, another declarant")
            << "before the button" << "2003" << "20100000002" << "" << int(msgbox::Yes) << "deleted" << false;
        QTest::newRow("the shown one's number, another document type")
            << "before the button" << "2003" << d << "" << int(msgbox::Yes) << "deleted" << true;
        QTest::newRow("the shown one's number, another document type, No")
            << "before the button" << "2003" << d << "" << int(msgbox::No) << "kept" << true;
    }
    void deleteNamesEveryTenantOfItsCode()
    {
        QFETCH(QString, cuando);
        QFETCH(QString, periodo);
        QFETCH(QString, declarante);
        QFETCH(QString, cambio);
        QFETCH(int, respuesta);
        QFETCH(QString, fin);
        QFETCH(bool, mismoNumero);
        dos_leases();
        auto otroUsuario = entorno->env->open();
        const std::string tercero = mismoNumero ? Inquilino : Ruc("2077777777"), cuarto = Ruc("2088888888");
        const std::string tipoTercero = mismoNumero ? "1" : "6";
        const bool delLease = declarante.toStdString() == PS_DocId_Declarante && periodo.toStdString() == Periodo();
        auto agrega = [&](const std::string &tipo, const std::string &numero, const std::string &razon) {
            QCOMPARE(otroUsuario->execute("INSERT INTO Arrendatarios (tip_doc_d, Doc_id_d, Periodo, Formulario, cod_inm,"
                                          " tipo_persona, tipo_doc_ident, num_doc_ident, razon_social, ruc_estado)"
                                          " VALUES (6, ?, ?, '9572', '001', '02', ?, ?, ?, 0)",
                                          {declarante.toStdString(), periodo.toStdString(), tipo, numero, razon}),
                     1);
        };
        if (cuando == "before the list") agrega(tipoTercero, tercero, "TERCERO SAC");

        frmBrowse lista(Parametros_Lista_Arrendamiento());
        QVERIFY(Muestra_Activo(&lista));
        int fila = 0;   // the tenant of RUC Inquilino, whatever rows the list holds
        const int colTipoDoc = 7;   // tipo_doc_ident
        while (fila < lista.datos->rowCount() &&
               !(lista.datos->Texto(fila, colArrNumDoc) == QString::fromStdString(Inquilino) &&
                 lista.datos->Texto(fila, colTipoDoc).trimmed() == "6"))
            ++fila;
        QVERIFY(fila < lista.datos->rowCount());
        lista.gridConsultar->setCurrentIndex(lista.datos->index(fila, 0));
        if (cuando == "before the button") agrega(tipoTercero, tercero, "TERCERO SAC");
        msgbox::Script script;
        script.answer(respuesta);
        script.onShow([&](const msgbox::Shown &caja) {
            if (caja.title != "Confirmar") return;
            if (cambio == "insert") agrega("6", cuarto, "CUARTO SAC");
            if (cambio == "update")
                otroUsuario->execute("UPDATE Arrendatarios SET razon_social = 'TERCERO SOCIEDAD' WHERE num_doc_ident = ?",
                                     {tercero});
            if (cambio == "delete") otroUsuario->execute("DELETE FROM Arrendatarios WHERE num_doc_ident = ?", {tercero});
        });
        Con_Modal<frmArrendamiento> borra([&](frmArrendamiento *d) {
            QCOMPARE(d->sTipoDocIdent, std::string("6"));
            if (cuando == "in the dialog") agrega(tipoTercero, tercero, "TERCERO SAC");
            d->cmdGrabar_Click();
        });
        lista.cmdEliminar_Click();
        QCOMPARE(borra.veces(), 1);
        const auto cajas = script.shown();
        QVERIFY(!cajas.empty());
        const QString pregunta = "Esta seguro que desea eliminar la información seleccionada?";
        if (delLease)
            QCOMPARE(QString::fromStdString(cajas[0].text),
                     "Con este inmueble (código 001) se eliminarán también los datos de este otro arrendatario:\n   " +
                         QString::fromStdString(tercero) + "  TERCERO SAC\n\n" + pregunta);
        else
            QCOMPARE(QString::fromStdString(cajas[0].text), pregunta);
        const auto deTercero = [&] {
            return Cuenta("SELECT count(*) FROM Arrendatarios WHERE Doc_id_d = ? AND Periodo = ? AND tipo_doc_ident = ?"
                          " AND num_doc_ident = ?",
                          {declarante.toStdString(), periodo.toStdString(), tipoTercero, tercero});
        };
        const long long delInquilino =
            Cuenta("SELECT count(*) FROM Arrendatarios WHERE tipo_doc_ident = '6' AND num_doc_ident = ?", {Inquilino});
        const long long inmueble = Cuenta_Periodo("Inmuebles") - 1;   // the neighbour's stays in every case
        if (fin == "refused") {
            QCOMPARE(cajas.size(), size_t(2));   // the question, then ER 0554
            QVERIFY(Es_Mensaje(cajas.back(), "0554"));
            QVERIFY(lista.isVisible());
        } else {
            QCOMPARE(cajas.size(), size_t(1));
        }
        if (fin == "deleted") {
            QCOMPARE(delInquilino, 0LL);
            QCOMPARE(inmueble, 0LL);
            QCOMPARE(deTercero(), delLease ? 0LL : 1LL);
        } else {
            QCOMPARE(delInquilino, 1LL);
            QCOMPARE(inmueble, 1LL);
            QCOMPARE(deTercero(), 1LL);
            if (cambio == "insert")
                QCOMPARE(Cuenta("SELECT count(*) FROM Arrendatarios WHERE num_doc_ident = ?", {cuarto}), 1LL);
        }
        // The other lease stays whole.
        QCOMPARE(Cuenta("SELECT count(*) FROM Arrendatarios WHERE cod_inm = '002'"), 1LL);
        QCOMPARE(Cuenta("SELECT count(*) FROM Inmuebles WHERE cod_inm = '002'"), 1LL);
    }

    // A question that names more tenants than fit names ten, with a count of the rest, and
    // every tenant when they fit: ten others, eleven (the first left out), twelve. A tenant
    // without a business name is named by every part of its name that it has.
    void deleteQuestionOfManyTenants_data()
    {
        QTest::addColumn<int>("otros");
        QTest::addColumn<QString>("resto");   // the line after the ten named; empty: none
        QTest::newRow("ten others") << 10 << QString();
        QTest::newRow("eleven others") << 11 << QString("   ... y 1 más");
        QTest::newRow("twelve others") << 12 << QString("   ... y 2 más");
    }
    void deleteQuestionOfManyTenants()
    {
        QFETCH(int, otros);
        QFETCH(QString, resto);
        dos_leases();
        // Every other tenant has both surnames and both names, but the first: one surname and
        // one name, its second name a blank.
        for (int i = 0; i < otros; ++i)
            PDb_Base->execute("INSERT INTO Arrendatarios (tip_doc_d, Doc_id_d, Periodo, Formulario, cod_inm, tipo_persona,"
                              " tipo_doc_ident, num_doc_ident, ap_paterno, ap_materno, nombre1, nombre2, razon_social,"
                              " ruc_estado) VALUES (?, ?, ?, '9572', '001', '01', '1', ?, 'PEREZ', ?, 'ANA', ?, '', 0)",
                              {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo(), "4000000" + std::to_string(10 + i),
                               i == 0 ? "" : "ROJAS", i == 0 ? " " : "MARIA"});
        frmBrowse lista(Parametros_Lista_Arrendamiento());
        QVERIFY(Muestra_Activo(&lista));
        int fila = 0;
        while (fila < lista.datos->rowCount() && lista.datos->Texto(fila, colArrNumDoc) != QString::fromStdString(Inquilino))
            ++fila;
        QVERIFY(fila < lista.datos->rowCount());
        lista.gridConsultar->setCurrentIndex(lista.datos->index(fila, 0));
        msgbox::Script script;
        script.answer(msgbox::No);
        Con_Modal<frmArrendamiento> borra([](frmArrendamiento *d) { d->cmdGrabar_Click(); });
        lista.cmdEliminar_Click();
        QCOMPARE(script.shown().size(), size_t(1));
        const QStringList lineas = QString::fromStdString(script.shown()[0].text).split('\n');
        QCOMPARE(lineas.size(), 1 + 10 + (resto.isEmpty() ? 0 : 1) + 2);
        QCOMPARE(lineas[0], QString("Con este inmueble (código 001) se eliminarán también los datos de estos otros "
                                    "arrendatarios:"));
        QCOMPARE(lineas[1], QString("   400000010  PEREZ ANA"));
        for (int i = 1; i < 10; ++i)
            QCOMPARE(lineas[1 + i], QString("   4000000%1  PEREZ ROJAS ANA MARIA").arg(10 + i));
        QCOMPARE(lineas[11], resto.isEmpty() ? QString() : resto);
        QCOMPARE(lineas.last(), QString("Esta seguro que desea eliminar la información seleccionada?"));
        QCOMPARE(Cuenta("SELECT count(*) FROM Arrendatarios WHERE cod_inm = '001'"), 1LL + otros);
    }

    // A property code stored with trailing blanks, as an earlier program wrote it, is the lease's
    // own key: a change through the list rewrites that lease's rows and a delete removes them,
    // while the neighbour whose code is the same without the blanks stays as it was.
    void paddedPropertyCodeIsItsOwnLease_data()
    {
        QTest::addColumn<QString>("boton");
        QTest::newRow("modify") << "modificar";
        QTest::newRow("delete") << "eliminar";
    }
    void paddedPropertyCodeIsItsOwnLease()
    {
        QFETCH(QString, boton);
        const std::string relleno = "01 ";
        Inquilino_Con_Ingreso(Inquilino);
        Inquilino_Con_Ingreso(Otro, "OTRO SAC");
        Inserta_Arrendamiento(relleno, "6", Inquilino);
        Inserta_Arrendamiento("01", "6", Otro);
        PDb_Base->execute("UPDATE Inmuebles SET tipo_zona = '01', nombre_zona = 'SAN ANTONIO', tipo_via = '01',"
                          " nro_km_mz = '123', int_dpto_lote = 'B', cNumero = '000000'");
        const auto vecinoInquilino = Fila("Arrendatarios", "01");
        const auto vecinoInmueble = Fila("Inmuebles", "01");
        const std::string antes = Fila("Inmuebles", relleno).back().toString();

        frmBrowse lista(Parametros_Lista_Arrendamiento());
        QVERIFY(Muestra_Activo(&lista));
        const int fila = lista.datos->Texto(0, colArrNumDoc) == QString::fromStdString(Inquilino) ? 0 : 1;
        lista.gridConsultar->setCurrentIndex(lista.datos->index(fila, 0));
        QCOMPARE(lista.Celda(colArrCodInm), QString::fromStdString(relleno));
        msgbox::Script script;
        script.answer(msgbox::Yes);
        Con_Modal<frmArrendamiento> dialogo([&](frmArrendamiento *d) {
            QCOMPARE(d->lblident->text(), QString::fromStdString(relleno));
            QCOMPARE(d->txtNombreVia->text(), QString("LAS BEGONIAS"));
            if (boton == "modificar") d->txtNombreVia->setText("LOS OLIVOS");
            d->cmdGrabar_Click();
        });
        (boton == "eliminar" ? lista.cmdEliminar : lista.cmdModificar)->click();
        QCOMPARE(dialogo.veces(), 1);
        if (boton == "modificar") {
            QCOMPARE(Textos(script), QStringList{QString::fromStdString(Exito_Texto)});
            const auto inmueble = Fila("Inmuebles", relleno);
            QCOMPARE(inmueble[9].toString(), std::string("LOS OLIVOS"));
            QVERIFY(inmueble.back().toString() != antes);
            QCOMPARE(inmueble.back().toString(), Calcula_cNumero(inmueble, 5));
            QCOMPARE(Cuenta("SELECT count(*) FROM Arrendatarios WHERE cod_inm = ?", {relleno}), 1LL);
        } else {
            QCOMPARE(Textos(script), QStringList{"Esta seguro que desea eliminar la información seleccionada?"});
            QCOMPARE(Cuenta("SELECT count(*) FROM Arrendatarios WHERE cod_inm = ?", {relleno}), 0LL);
            QCOMPARE(Cuenta("SELECT count(*) FROM Inmuebles WHERE cod_inm = ?", {relleno}), 0LL);
        }
        // The neighbour without the blanks, both rows as they were.
        QCOMPARE(Fila("Arrendatarios", "01"), vecinoInquilino);
        QCOMPARE(Fila("Inmuebles", "01"), vecinoInmueble);
    }

    // A delete that fails is rolled back and shown, and both the dialog and the list close.
    void failedDeleteClosesList()
    {
        Inserta_Arrendamiento("001", "6", Inquilino);
        PDb_Base->executeScript("CREATE TRIGGER falla BEFORE DELETE ON Inmuebles BEGIN SELECT RAISE(ABORT, 'x'); END;");
        frmBrowse lista(Parametros_Lista_Arrendamiento());
        QVERIFY(Muestra_Activo(&lista));
        msgbox::Script script;
        script.answer(msgbox::Yes);
        Con_Modal<frmArrendamiento> borra([](frmArrendamiento *d) { d->cmdGrabar_Click(); });
        lista.cmdEliminar_Click();
        QCOMPARE(script.shown().size(), size_t(2));   // the question, then the error
        QCOMPARE(Cuenta_Periodo("Arrendatarios"), 1LL);
        QVERIFY(!lista.isVisible());
    }

    // The closing question: a changed dialog asks "¿Desea guardar la información?"; Cancel keeps
    // it open, No closes without saving; a clean one closes at once.
    void closingQuestion()
    {
        Inquilino_Con_Ingreso(Inquilino);
        nuevo();
        QVERIFY(Muestra_Activo(dlg.get()));
        {
            msgbox::Script script;
            dlg->cmdCancelar_Click();
            QVERIFY(script.shown().empty());
        }
        QVERIFY(Muestra_Activo(dlg.get()));
        inquilino(Inquilino);
        domicilio();
        msgbox::Script script;
        script.answer(msgbox::Cancel).answer(msgbox::No);
        dlg->cmdCancelar_Click();
        QVERIFY(dlg->isVisible());
        dlg->cmdCancelar_Click();
        QVERIFY(!dlg->isVisible());
        QCOMPARE(Textos(script), (QStringList{"¿Desea guardar la información?", "¿Desea guardar la información?"}));
        QCOMPARE(Cuenta_Periodo("Arrendatarios"), 0LL);
    }

    // Deleting the tenant's income row through the income list's delete removes its leases, both
    // rows each.
    void incomeDeleteCascades()
    {
        Inquilino_Con_Ingreso(Inquilino);
        {
            msgbox::Script script;
            graba_lease(Inquilino);
            graba_lease(Inquilino, "OTRA CALLE");
        }
        dlg.reset();
        QCOMPARE(Cuenta_Periodo("Inmuebles"), 2LL);
        msgbox::Script script;
        script.answer(msgbox::Yes);
        db::Recordset rs = PDb_Base->openRecordset("SELECT * FROM Ventas WHERE tip_doc_d = ? AND doc_id_d = ? AND periodo = ?",
                                                   db::RecordsetType::Dynaset,
                                                   {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo()});
        QVERIFY(Eliminar_Ventas(rs, "6", Inquilino));
        QCOMPARE(Cuenta_Periodo("Ventas"), 0LL);
        QCOMPARE(Cuenta_Periodo("Arrendatarios"), 0LL);
        QCOMPARE(Cuenta_Periodo("Inmuebles"), 0LL);
    }
};

QTEST_MAIN(TstArrendamiento)
#include "tst_arrendamiento.moc"
