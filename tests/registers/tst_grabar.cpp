// Saving, deleting and closing the income entry dialog on a real database: the register row and
// its directory entry in one transaction, the failures that must leave nothing behind, the
// delete with its cascade to the counterpart's leases, and the closing question.
#include "Entorno.h"
#include "ParametrosRegistro.h"
#include "Recordset.h"
#include "Ruc.h"
#include "cNumero.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString Textos(const std::vector<msgbox::Shown> &cajas)
{
    QStringList t;
    for (const auto &c : cajas) t << QString::fromStdString(c.text);
    return t.join(" | ");
}

// The active declarant's income rows of the year for a counterpart number.
long long Filas_Ventas(const std::string &numero)
{
    return Cuenta("SELECT count(*) FROM Ventas WHERE tip_doc_d = ? AND doc_id_d = ? AND periodo = ? AND num_doc_ident = ?",
                  {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo(), numero});
}

long long Filas_Declarados(const std::string &numero)
{
    return Cuenta("SELECT count(*) FROM Declarados WHERE tip_doc_d = ? AND doc_id_d = ? AND doc_id_c = ?",
                  {PI_TipDoc_Declarante, PS_DocId_Declarante, numero});
}

long long Filas_SinRuc() { return Cuenta("SELECT count(*) FROM EnSinRuc"); }

// The stored income row of the counterpart as values in column order (cNumero last).
std::vector<db::Value> Fila_Ventas(const std::string &numero)
{
    db::Recordset rs = PDb_Base->openRecordset("SELECT * FROM Ventas WHERE num_doc_ident = ?",
                                               db::RecordsetType::Snapshot, {numero});
    std::vector<db::Value> fila;
    if (rs.eof()) return fila;
    for (int i = 0; i < rs.fieldCount(); ++i) fila.push_back(rs.field(i));
    return fila;
}

std::string Columna(const std::string &tabla, const std::string &columna, const std::string &condicion,
                    const db::Params &valores)
{
    return PDb_Base->scalar("SELECT " + columna + " FROM " + tabla + " WHERE " + condicion, valores).toString();
}

// A trigger that makes the engine refuse a statement on `tabla`, as a failing disk or a rule
// of the host would.
void Falla_En(const std::string &momento, const std::string &tabla)
{
    PDb_Base->executeScript("CREATE TRIGGER falla_" + tabla + " " + momento + " ON " + tabla +
                            " BEGIN SELECT RAISE(ABORT, 'falla simulada'); END;");
}

} // namespace

class TstGrabar : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> entorno;
    std::unique_ptr<frmInformado> dlg;

    // A new row of the income dialog with the person type (and, but for a RUC, the document type)
    // chosen; a document type "-" opens the picker, which takes a new correlative.
    void nuevo(const QString &tipo, const QString &documento)
    {
        dlg = Dialogo_Nuevo(Parametros_Ventas());
        Con_Picker picker([](frmSinRUC *p) { p->cmdNuevo->click(); });
        Elige(dlg->cboTipoPersona, tipo);
        if (!documento.isEmpty() && QString::fromStdString(dlg->sTipoDocIdent) != documento)
            Elige(dlg->cboTipoDocIdentidad, documento);
    }

    // The dialog of mode "2" or "3" filled as the list window fills it for a stored row.
    void existente(const std::string &modo, const QString &tipo, const QString &documento, const QString &numero,
                   const QString &importe, const QString &razon)
    {
        PS_Modo_Edicion = modo;
        PB_Cargando = true;
        dlg = std::make_unique<frmInformado>(Parametros_Ventas());
        dlg->setWindowTitle(QString::fromStdString(Parametros_Ventas().Titulo(modo)));
        Elige(dlg->cboTipoPersona, tipo);
        if (QString::fromStdString(dlg->sTipoDocIdent) != documento) Elige(dlg->cboTipoDocIdentidad, documento);
        dlg->txtNumDocIdentidad->setText(numero);
        dlg->txtImporteTotal->setText(importe);
        dlg->txtRazonSocial->setText(razon);
        dlg->Bloquea_Segun_Modo();
        QVERIFY(Muestra_Activo(dlg.get()));
    }

    // A company with a RUC, ready to be saved.
    void empresa(const std::string &ruc, const QString &razon = "EL SOL SAC", const QString &importe = "20000")
    {
        nuevo("02", "6");
        dlg->txtNumDocIdentidad->setText(QString::fromStdString(ruc));
        dlg->txtRazonSocial->setText(razon);
        dlg->txtImporteTotal->setText(importe);
    }

    // A company without document, ready to be saved with a new correlative.
    void sin_documento(const QString &razon)
    {
        nuevo("03", "-");
        QCOMPARE(dlg->txtNumDocIdentidad->text().size(), 8);
        dlg->txtRazonSocial->setText(razon);
        dlg->txtImporteTotal->setText("20000");
    }

private slots:
    void init()
    {
        entorno = std::make_unique<Entorno>();
        QVERIFY(entorno->valido);
        Inserta_Cab(9);
    }
    void cleanup()
    {
        dlg.reset();
        entorno.reset();
    }

    // "&Aceptar" on a new row: the row and its counterpart's directory entry, the header status,
    // the success message, and the dialog left empty for the next entry.
    void newRowIsSavedWithItsDirectoryEntry_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QStringList>("tecleado");    // paternal, maternal, first, second, business name
        QTest::addColumn<QStringList>("guardado");    // the same, as stored in the row
        QTest::addColumn<QStringList>("directorio");  // Apellido_p, Nombre_1, Razon, tip_per
        QTest::addColumn<QString>("razonQueda");      // the business name for the next entry
        const QString ruc = QString::fromStdString(Ruc("2012345678"));
        QTest::newRow("natural person with a DNI")
            << "01" << "1" << "12345678" << QStringList{"QUISPE ", "", "ROSA ", "", ""}
            << QStringList{"QUISPE", "", "ROSA", "", ""} << QStringList{"QUISPE ", "ROSA ", "", "1"} << "";
        QTest::newRow("company with a RUC") << "02" << "6" << ruc << QStringList{"", "", "", "", " EL SOL SAC "}
                                            << QStringList{"", "", "", "", "EL SOL SAC"}
                                            << QStringList{"", "", " EL SOL SAC ", "2"} << "";
        QTest::newRow("ticket buyer keeps its name for the next one")
            << "04" << "6" << ruc << QStringList{"", "", "", "", ""}
            << QStringList{"", "", "", "", "ADQUIRENTE-TICKET"} << QStringList{"", "", "ADQUIRENTE-TICKET", "4"}
            << "ADQUIRENTE-TICKET";
    }
    void newRowIsSavedWithItsDirectoryEntry()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, documento);
        QFETCH(QString, numero);
        QFETCH(QStringList, tecleado);
        QFETCH(QStringList, guardado);
        QFETCH(QStringList, directorio);
        QFETCH(QString, razonQueda);
        nuevo(tipo, documento);
        dlg->txtNumDocIdentidad->setText(numero);
        dlg->txtImporteTotal->setText("20,000");
        QLineEdit *nombres[] = {dlg->txtApellidoPaterno, dlg->txtApellidoMaterno, dlg->txt1erNombre, dlg->txt2doNombre,
                                dlg->txtRazonSocial};
        for (int i = 0; i < 5; ++i)
            if (!tecleado[i].isEmpty()) nombres[i]->setText(tecleado[i]);
        msgbox::Script script;

        dlg->cmdGrabar->click();

        QCOMPARE(Textos(script.shown()), QString::fromStdString(Exito));
        QCOMPARE(script.shown()[0].icon(), int(msgbox::Information));
        QCOMPARE(script.shown()[0].title, std::string("Mensaje"));

        const std::vector<db::Value> fila = Fila_Ventas(numero.toStdString());
        QCOMPARE(fila.size(), size_t(15));
        QCOMPARE(fila[0].toInt(), 6LL);
        QCOMPARE(fila[1].toString(), std::string(Declarante));
        QCOMPARE(fila[2].toString(), std::string("2003"));
        QCOMPARE(fila[3].toString(), std::string("9572"));
        QCOMPARE(QString::fromStdString(fila[4].toString()), tipo);
        QCOMPARE(QString::fromStdString(fila[5].toString()), documento);
        QCOMPARE(fila[7].toDouble(), 20000.0);
        QStringList nombresGuardados;
        for (int i = 8; i <= 12; ++i) nombresGuardados << QString::fromStdString(fila[i].toString());
        QCOMPARE(nombresGuardados, guardado);
        QCOMPARE(fila[13].toInt(), 0LL);
        QCOMPARE(fila[14].toString(), Calcula_cNumero(fila, 6));

        const std::string n = numero.toStdString();
        const std::string clave = "doc_id_c = ?";
        QCOMPARE((QStringList{QString::fromStdString(Columna("Declarados", "Apellido_p", clave, {n})),
                              QString::fromStdString(Columna("Declarados", "Nombre_1", clave, {n})),
                              QString::fromStdString(Columna("Declarados", "Razon", clave, {n})),
                              QString::fromStdString(Columna("Declarados", "tip_per", clave, {n}))}),
                 directorio);
        QCOMPARE(Columna("Declarados", "indicador", clave, {n}), std::string("0010000000"));
        QCOMPARE(Estado_Cab(), 0);

        // Ready for the next entry: empty, clean, the business name free unless it is the ticket's.
        QCOMPARE(dlg->txtNumDocIdentidad->text(), QString());
        QCOMPARE(dlg->txtImporteTotal->text(), QString());
        QCOMPARE(dlg->txtRazonSocial->text(), razonQueda);
        QCOMPARE(dlg->txtRazonSocial->isReadOnly(), !razonQueda.isEmpty());
        QVERIFY(dlg->fraPersonaJuridica->isEnabled());
        QVERIFY(dlg->bGrabado);
        QVERIFY(!dlg->bRoll);
        QCOMPARE(PDb_Base->transactionDepth(), 0);
    }

    // A counterpart without document stores its correlative as the row's number: a new one, or
    // the one already held by a stored counterpart of the same person type and names.
    void withoutDocumentStoresItsCorrelative_data()
    {
        QTest::addColumn<QString>("razon");
        QTest::addColumn<QString>("correlativo");
        QTest::addColumn<int>("entradas");   // EnSinRuc rows afterwards
        QTest::newRow("a new counterpart") << "HEREDEROS PEREZ" << "00000003" << 2;
        QTest::newRow("the names of a stored one") << "beta sucesion" << "00000002" << 1;
    }
    void withoutDocumentStoresItsCorrelative()
    {
        QFETCH(QString, razon);
        QFETCH(QString, correlativo);
        QFETCH(int, entradas);
        Inserta_SinRuc("00000002", "03", "BETA SUCESION");
        sin_documento(razon);
        QCOMPARE(dlg->txtNumDocIdentidad->text(), QString("00000003"));
        msgbox::Script script;

        dlg->cmdGrabar->click();

        QCOMPARE(Textos(script.shown()), QString::fromStdString(Exito));
        const std::string c = correlativo.toStdString();
        QCOMPARE(Filas_Ventas(c), 1LL);
        QCOMPARE(Columna("Ventas", "tipo_doc_ident", "num_doc_ident = ?", {c}), std::string("-"));
        QCOMPARE(QString::fromStdString(Columna("EnSinRuc", "razon_social", "correlativo = ?", {c})), razon);
        QCOMPARE(Filas_SinRuc(), static_cast<long long>(entradas));
        QCOMPARE(Filas_Declarados(c), 0LL);
        // Ready for the next one: the person type is chosen again.
        QCOMPARE(dlg->cboTipoPersona->currentIndex(), -1);
        QCOMPARE(dlg->txtNumDocIdentidad->text(), QString());
        QVERIFY(dlg->bGrabado);
    }

    // A failure of the engine after the directory step, or in the commit itself, leaves neither
    // the row nor the directory entry, and the save is not reported as done.
    void failedSaveLeavesNothing_data()
    {
        QTest::addColumn<QString>("contraparte");
        QTest::addColumn<QString>("falla");
        QTest::newRow("with document, the row refused") << "documento" << "fila";
        QTest::newRow("without document, the row refused") << "sin documento" << "fila";
        QTest::newRow("with document, the commit refused") << "documento" << "commit";
    }
    void failedSaveLeavesNothing()
    {
        QFETCH(QString, contraparte);
        QFETCH(QString, falla);
        const std::string ruc = Ruc("2055555555");
        if (contraparte == "documento") empresa(ruc);
        else sin_documento("HEREDEROS PEREZ");
        if (falla == "fila") {
            Falla_En("BEFORE INSERT", "Ventas");
        } else {
            // The commit is refused: every row added to Ventas adds one that refers to nothing,
            // which the engine checks only when the transaction commits.
            PDb_Base->executeScript("PRAGMA foreign_keys = ON;"
                                    "CREATE TABLE vigia (n INTEGER REFERENCES nada (n) DEFERRABLE INITIALLY DEFERRED);"
                                    "CREATE TABLE nada (n INTEGER PRIMARY KEY);"
                                    "CREATE TRIGGER vigila AFTER INSERT ON Ventas BEGIN INSERT INTO vigia VALUES (1); END;");
        }
        msgbox::Script script;
        // The failed save clears the inputs by choosing the person type again, which for a
        // counterpart without document opens the picker again.
        Con_Picker picker([](frmSinRUC *p) { p->cmdNuevo->click(); });

        dlg->cmdGrabar->click();

        QCOMPARE(script.shown().size(), size_t(1));
        QVERIFY2(!Mostrado(script, Exito), qPrintable(Textos(script.shown())));
        QCOMPARE(Cuenta("SELECT count(*) FROM Ventas"), 0LL);
        QCOMPARE(Cuenta("SELECT count(*) FROM Declarados"), 0LL);
        QCOMPARE(Filas_SinRuc(), 0LL);
        QCOMPARE(Estado_Cab(), 9);
        QCOMPARE(PDb_Base->transactionDepth(), 0);
        QVERIFY(!dlg->bRoll);
        // The failed save counts as handled: the inputs are cleared for the person type chosen.
        QVERIFY(dlg->bGrabado);
        QCOMPARE(dlg->txtImporteTotal->text(), QString());

        // The same dialog goes on working once the engine does.
        if (falla == "fila") PDb_Base->executeScript("DROP TRIGGER falla_Ventas;");
        else PDb_Base->executeScript("DROP TRIGGER vigila;");
        if (contraparte == "documento") dlg->txtNumDocIdentidad->setText(QString::fromStdString(ruc));
        dlg->txtRazonSocial->setText("EL SOL SAC");
        dlg->txtImporteTotal->setText("20000");
        script.clear();
        dlg->cmdGrabar->click();
        QCOMPARE(Textos(script.shown()), QString::fromStdString(Exito));
        QCOMPARE(Cuenta("SELECT count(*) FROM Ventas"), 1LL);
        QCOMPARE(Cuenta("SELECT count(*) FROM Declarados") + Filas_SinRuc(), 1LL);
    }

    // A document already recorded for the year: refused by the checks, or, when another program
    // recorded it while the dialog asked about the minimum, by the save itself, which writes
    // nothing but still marks the header as holding data.
    void duplicateIsRefusedWithEr0238_data()
    {
        QTest::addColumn<bool>("durantePregunta");
        QTest::addColumn<int>("estadoCab");
        QTest::newRow("recorded before") << false << 9;
        QTest::newRow("recorded by another program during the minimum question") << true << 0;
    }
    void duplicateIsRefusedWithEr0238()
    {
        QFETCH(bool, durantePregunta);
        QFETCH(int, estadoCab);
        const std::string ruc = Ruc("2066666666");
        if (!durantePregunta) Inserta_Registro("Ventas", "02", "6", ruc);
        empresa(ruc, "EL SOL SAC", "5000");   // below the 3 UIT of 2003: the dialog asks
        msgbox::Script script;
        script.onShow([&](const msgbox::Shown &caja) {
            if (durantePregunta && caja.text.rfind("El monto no es mayor", 0) == 0)
                entorno->env->exec("INSERT INTO Ventas (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona,"
                                   " tipo_doc_ident, num_doc_ident, IMPORTE_TOTAL, razon_social, ruc_estado)"
                                   " VALUES (6, ?, ?, '9572', '02', '6', ?, 1, 'OTRO', 0)",
                                   {Declarante, Periodo(), ruc});
        });
        script.answer(msgbox::Yes);

        dlg->cmdGrabar->click();

        QVERIFY2(!Mostrado(script, Exito), qPrintable(Textos(script.shown())));
        QVERIFY(Es_Mensaje(script.shown().back(), "0238"));
        QCOMPARE(Filas_Ventas(ruc), 1LL);
        QCOMPARE(Columna("Ventas", "razon_social", "num_doc_ident = ?", {ruc}), std::string(durantePregunta ? "OTRO" : "X"));
        QCOMPARE(Filas_Declarados(ruc), 0LL);
        QCOMPARE(Estado_Cab(), estadoCab);
        QCOMPARE(dlg->txtNumDocIdentidad->text(), QString());
        QCOMPARE(dlg->txtRazonSocial->text(), QString());
    }

    // Alt+A with the cursor in the amount box: the box is left first (its check passes on the
    // typed amount), then the row is saved once; the emptied box is not checked again, so the
    // only box is the save's own (the success, or the duplicate refusal).
    void accessKeyFromTheAmountBoxSavesOnce_data()
    {
        QTest::addColumn<bool>("duplicado");
        QTest::newRow("new row") << false;
        QTest::newRow("row already recorded") << true;
    }
    void accessKeyFromTheAmountBoxSavesOnce()
    {
        QFETCH(bool, duplicado);
        const std::string ruc = Ruc("2077777777");
        empresa(ruc, "EL SOL SAC", "20000");
        QVERIFY(Muestra_Activo(dlg.get()));
        dlg->txtImporteTotal->setFocus();
        QCOMPARE(QApplication::focusWidget(), dlg->txtImporteTotal);
        // Recorded meanwhile (by another program): the save refuses it.
        if (duplicado) Inserta_Registro("Ventas", "02", "6", ruc);
        msgbox::Script script;

        QTest::keyClick(dlg.get(), Qt::Key_A, Qt::AltModifier);
        QApplication::processEvents();

        QCOMPARE(script.shown().size(), size_t(1));
        if (duplicado) QVERIFY(Es_Mensaje(script.shown()[0], "0238"));
        else QCOMPARE(script.shown()[0].text, Exito);
        QCOMPARE(Filas_Ventas(ruc), 1LL);
        // The cursor is free: moving on shows nothing more.
        dlg->cmdCancelar->setFocus();
        QCOMPARE(QApplication::focusWidget(), dlg->cmdCancelar);
        QCOMPARE(script.shown().size(), size_t(1));
    }

    // A duplicate key of the row after the directory step reads as a person-type mismatch only
    // when the save has just written a counterpart without document; an earlier such save does
    // not colour a later one.
    void duplicateKeyAfterTheDirectory_data()
    {
        QTest::addColumn<bool>("sinDocumento");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("without document, merged into a recorded counterpart")
            << true << "No coincide el tipo de persona.";
        QTest::newRow("with document, after a save without document") << false << "ER 0534";
    }
    void duplicateKeyAfterTheDirectory()
    {
        QFETCH(bool, sinDocumento);
        QFETCH(QString, mensaje);
        const std::string ruc = Ruc("2077777777");
        long long filas = 0;
        if (sinDocumento) {
            // The picker's new number is free, but the names are those of counterpart 1, whose row exists.
            Inserta_SinRuc("00000001", "03", "EL SOL");
            Inserta_Registro("Ventas", "03", "-", "00000001");
            filas = 1;
            sin_documento("EL SOL");
        } else {
            sin_documento("OTRA SUCESION");
            msgbox::Script antes;
            dlg->cmdGrabar->click();
            QCOMPARE(Textos(antes.shown()), QString::fromStdString(Exito));
            QVERIFY(PB_Grabo_SinRuc);
            filas = 1;
            // Another program records the counterpart once its directory entry appears.
            PDb_Base->executeScript("CREATE TRIGGER a_la_par AFTER INSERT ON Declarados BEGIN INSERT INTO Ventas"
                                    " (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident,"
                                    " num_doc_ident, IMPORTE_TOTAL) VALUES (NEW.tip_doc_d, NEW.Doc_id_d, '2003',"
                                    " '9572', '02', '6', NEW.doc_id_c, 1); END;");
            empresa(ruc);
        }
        msgbox::Script script;
        Con_Picker picker([](frmSinRUC *p) { p->cmdNuevo->click(); });   // the failure chooses the person type again

        dlg->cmdGrabar->click();

        QCOMPARE(script.shown().size(), size_t(1));
        if (mensaje.startsWith("ER ")) {
            QVERIFY2(Es_Mensaje(script.shown()[0], mensaje.mid(3).toStdString()), script.shown()[0].text.c_str());
        } else {
            QCOMPARE(QString::fromStdString(script.shown()[0].text), mensaje);
            QCOMPARE(script.shown()[0].title, std::string("Error"));
        }
        QVERIFY(!PB_Grabo_SinRuc);
        QCOMPARE(Cuenta("SELECT count(*) FROM Ventas"), filas);
        QCOMPARE(Cuenta("SELECT count(*) FROM Declarados"), 0LL);
    }

    // Mode "2": only the amount changes; the row is rewritten in place with a fresh check number
    // and the dialog closes, after "&Aceptar" or after Yes to the closing question.
    void modifyRewritesTheRowInPlace_data()
    {
        QTest::addColumn<bool>("cerrando");
        QTest::newRow("Aceptar") << false;
        QTest::newRow("Esc, then Yes") << true;
    }
    void modifyRewritesTheRowInPlace()
    {
        QFETCH(bool, cerrando);
        const std::string ruc = Ruc("2088888888");
        Inserta_Registro("Ventas", "02", "6", ruc);
        PDb_Base->execute("UPDATE Ventas SET cNumero = '999999', ruc_estado = 0");
        Inserta_Declarado(6, ruc, 2, "X", "", "", 1);
        const long long rowid = Cuenta("SELECT rowid FROM Ventas");
        existente("2", "02", "6", QString::fromStdString(ruc), "20000", "X");
        QVERIFY(!dlg->txtNumDocIdentidad->isEnabled());
        PB_Cargando = false;   // the user types, as after the amount box took the focus
        dlg->txtImporteTotal->setText("35,000");
        msgbox::Script script;
        script.answer(msgbox::Yes);

        if (cerrando) QTest::keyClick(dlg.get(), Qt::Key_Escape);
        else dlg->cmdGrabar->click();

        QCOMPARE(script.shown().back().text, Exito);
        QCOMPARE(script.shown().size(), size_t(cerrando ? 2 : 1));
        QVERIFY(!dlg->isVisible());
        QCOMPARE(Cuenta("SELECT count(*) FROM Ventas"), 1LL);
        QCOMPARE(Cuenta("SELECT rowid FROM Ventas"), rowid);
        const std::vector<db::Value> fila = Fila_Ventas(ruc);
        QCOMPARE(fila[7].toDouble(), 35000.0);
        QCOMPARE(fila[12].toString(), std::string("X"));
        QCOMPARE(fila[13].toInt(), 1LL);   // the directory's RUC state
        QCOMPARE(fila[14].toString(), Calcula_cNumero(fila, 6));
        QVERIFY(fila[14].toString() != "999999");
        QCOMPARE(Columna("Declarados", "indicador", "doc_id_c = ?", {ruc}), std::string("0010000000"));
        QCOMPARE(Estado_Cab(), 0);
    }

    // A save while another program holds the database's write lock: a new row is a refused
    // save (3186, ER 0553), a changed row a refused update (3260, ER 0552); nothing is written.
    void blockedSaveNamesItsLock_data()
    {
        QTest::addColumn<bool>("nueva");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("new row") << true << "0553";
        QTest::newRow("changed row") << false << "0552";
    }
    void blockedSaveNamesItsLock()
    {
        QFETCH(bool, nueva);
        QFETCH(QString, codigo);
        const std::string ruc = Ruc("2088888888");
        if (nueva) {
            empresa(ruc);
        } else {
            Inserta_Registro("Ventas", "02", "6", ruc);
            Inserta_Declarado(6, ruc, 2, "X");
            existente("2", "02", "6", QString::fromStdString(ruc), "20000", "X");
            PB_Cargando = false;
            dlg->txtImporteTotal->setText("35,000");
        }
        auto otro = entorno->env->open();
        otro->beginTrans();
        otro->execute("UPDATE CLAVES SET Tipo = Tipo");
        PDb_Base->setBusyTimeout(0);
        msgbox::Script script;

        dlg->cmdGrabar->click();

        otro->rollback();
        QVERIFY2(!Mostrado(script, Exito), qPrintable(Textos(script.shown())));
        QVERIFY(Es_Mensaje(script.shown().back(), codigo.toStdString()));
        QCOMPARE(Filas_Ventas(ruc), nueva ? 0LL : 1LL);
        QCOMPARE(Cuenta("SELECT IMPORTE_TOTAL FROM Ventas"), nueva ? 0LL : 20000LL);
        QCOMPARE(PDb_Base->transactionDepth(), 0);
    }

    // Mode "2" on a row another program deleted meanwhile: reported, and the directory untouched.
    void modifyOfARowThatIsGoneWritesNothing()
    {
        const std::string ruc = Ruc("2099999999");
        Inserta_Registro("Ventas", "02", "6", ruc);
        existente("2", "02", "6", QString::fromStdString(ruc), "20000", "X");
        entorno->env->exec("DELETE FROM Ventas");
        msgbox::Script script;

        dlg->cmdGrabar->click();

        QCOMPARE(script.shown().size(), size_t(1));
        QVERIFY2(Es_Mensaje(script.shown()[0], "0555"), script.shown()[0].text.c_str());
        QCOMPARE(Cuenta("SELECT count(*) FROM Ventas"), 0LL);
        QCOMPARE(Cuenta("SELECT count(*) FROM Declarados"), 0LL);
        QCOMPARE(PDb_Base->transactionDepth(), 0);
        QCOMPARE(Estado_Cab(), 9);
    }

    // Closing a changed dialog and answering Yes saves it like "&Aceptar"; when the checks or
    // the save fail the dialog stays open with what was typed, still unsaved.
    void closingQuestionYes_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("abierto");
        QTest::addColumn<long long>("filas");
        QTest::newRow("valid: saved and closed") << "valido" << false << 1LL;
        QTest::newRow("refused by the checks") << "sin razon" << true << 0LL;
        QTest::newRow("the save fails") << "falla" << true << 0LL;
    }
    void closingQuestionYes()
    {
        QFETCH(QString, caso);
        QFETCH(bool, abierto);
        QFETCH(long long, filas);
        const std::string ruc = Ruc("2044444444");
        empresa(ruc, caso == "sin razon" ? "" : "EL SOL SAC");
        if (caso == "falla") Falla_En("BEFORE INSERT", "Ventas");
        QVERIFY(Muestra_Activo(dlg.get()));
        QVERIFY(!dlg->bGrabado);
        msgbox::Script script;
        script.answer(msgbox::Yes);

        QTest::keyClick(dlg.get(), Qt::Key_Escape);

        QCOMPARE(script.shown()[0].text, std::string("La información ha sido modificada. ¿Desea guardar los cambios?"));
        QCOMPARE(dlg->isVisible(), abierto);
        QCOMPARE(Filas_Ventas(ruc), filas);
        QCOMPARE(Filas_Declarados(ruc), filas);
        QCOMPARE(Mostrado(script, Exito), filas == 1);
        QCOMPARE(Estado_Cab(), filas == 1 ? 0 : 9);
        if (!abierto) return;
        QCOMPARE(dlg->txtNumDocIdentidad->text(), QString::fromStdString(ruc));
        QCOMPARE(dlg->txtImporteTotal->text(), QString("20000"));
        QVERIFY(!dlg->bGrabado);

        // Leaving again asks again; No leaves without saving.
        script.clear();
        script.answer(msgbox::No);
        QTest::keyClick(dlg.get(), Qt::Key_Escape);
        QCOMPARE(script.shown().size(), size_t(1));
        QVERIFY(!dlg->isVisible());
        QCOMPARE(Filas_Ventas(ruc), 0LL);
    }

    // Mode "3": the income delete asks, removes the row (with the counterpart's leases when it is
    // also a tenant), purges the directory entry nothing refers to any more, and closes.
    void deleteWithItsLeases_data()
    {
        QTest::addColumn<bool>("inquilino");
        QTest::addColumn<bool>("otroAnio");      // a cost row of another year refers to it too
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<bool>("falla");         // the engine refuses the delete of the leases
        QTest::addColumn<bool>("borrado");
        QTest::addColumn<bool>("directorioQueda");
        const int si = msgbox::Yes, no = msgbox::No;
        QTest::newRow("no leases, Yes") << false << false << si << false << true << false;
        QTest::newRow("no leases, No") << false << false << no << false << false << true;
        QTest::newRow("tenant, Yes") << true << false << si << false << true << false;
        QTest::newRow("tenant, No") << true << false << no << false << false << true;
        QTest::newRow("tenant, Yes, also a cost counterpart in 2002") << true << true << si << false << true << true;
        QTest::newRow("tenant, Yes, the cascade fails") << true << false << si << true << false << true;
    }
    void deleteWithItsLeases()
    {
        QFETCH(bool, inquilino);
        QFETCH(bool, otroAnio);
        QFETCH(int, respuesta);
        QFETCH(bool, falla);
        QFETCH(bool, borrado);
        QFETCH(bool, directorioQueda);
        const std::string ruc = Ruc("2033333333"), otro = Ruc("2022222222");
        Inserta_Registro("Ventas", "02", "6", ruc);
        Inserta_Registro("Ventas", "02", "6", otro);
        Inserta_Declarado(6, ruc, 2, "X");
        if (inquilino) {
            Inserta_Arrendamiento("001", "6", ruc);
            Inserta_Arrendamiento("002", "6", ruc);
        }
        Inserta_Arrendamiento("003", "6", otro);
        // The same tenant and property code under another declarant, and (with the other year's
        // row) in 2002 of this one: the delete leaves them.
        std::vector<std::pair<std::string, std::string>> ajenos{{"20999999991", "2003"}};
        if (otroAnio) ajenos.emplace_back(Declarante, "2002");
        for (const auto &[declarante, anio] : ajenos) {
            PDb_Base->execute("INSERT INTO Arrendatarios (tip_doc_d, Doc_id_d, Periodo, Formulario, cod_inm, tipo_persona,"
                              " tipo_doc_ident, num_doc_ident, razon_social, ruc_estado) VALUES (6, ?, ?, '9572', '001',"
                              " '02', '6', ?, 'INQUILINO', 0)",
                              {declarante, anio, ruc});
            PDb_Base->execute("INSERT INTO Inmuebles (tip_doc_d, Doc_id_d, Periodo, Formulario, cod_inm, Ubigeo, nombre_via)"
                              " VALUES (6, ?, ?, '9572', '001', '150101', 'OTRA')",
                              {declarante, anio});
        }
        if (otroAnio)
            PDb_Base->execute("INSERT INTO Compras (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident,"
                              " num_doc_ident, IMPORTE_TOTAL) VALUES (6, ?, '2002', '9572', '02', '6', ?, 1)",
                              {Declarante, ruc});
        if (falla) Falla_En("BEFORE DELETE", "Arrendatarios");
        existente("3", "02", "6", QString::fromStdString(ruc), "20000", "X");
        msgbox::Script script;
        script.answer(respuesta);

        dlg->cmdGrabar->click();

        QVERIFY(!dlg->isVisible());
        QVERIFY(script.shown().size() >= 1);
        const msgbox::Shown &pregunta = script.shown()[0];
        QCOMPARE(pregunta.text, std::string(inquilino ? "Existe información del arrendatario la cual se eliminará. "
                                                        "¿Desea confirmar la eliminación?"
                                                      : "¿Está seguro que desea eliminar la información seleccionada?"));
        QCOMPARE(pregunta.title, std::string("Confirmar"));
        QCOMPARE(pregunta.buttons(), int(msgbox::YesNo));
        QCOMPARE(pregunta.style & 0xF00, int(inquilino ? msgbox::DefaultButton2 : msgbox::DefaultButton1));
        QCOMPARE(script.shown().size(), size_t(falla ? 2 : 1));
        if (falla) {
            QVERIFY(script.shown()[1].text.rfind("Error : ", 0) == 0);
            QCOMPARE(script.shown()[1].icon(), int(msgbox::Critical));
        }

        QCOMPARE(Filas_Ventas(ruc), borrado ? 0LL : 1LL);
        const long long leases = inquilino && !borrado ? 2 : 0;
        const std::string propias = " AND doc_id_d = ? AND periodo = ?";
        QCOMPARE(Cuenta("SELECT count(*) FROM Arrendatarios WHERE num_doc_ident = ?" + propias,
                        {ruc, Declarante, Periodo()}),
                 leases);
        QCOMPARE(Cuenta("SELECT count(*) FROM Inmuebles WHERE cod_inm <> '003'" + propias, {Declarante, Periodo()}),
                 leases);
        // The other tenant keeps its income row, its lease and its property.
        QCOMPARE(Filas_Ventas(otro), 1LL);
        QCOMPARE(Cuenta("SELECT count(*) FROM Arrendatarios WHERE num_doc_ident = ?", {otro}), 1LL);
        QCOMPARE(Cuenta("SELECT count(*) FROM Inmuebles WHERE cod_inm = '003'"), 1LL);
        QCOMPARE(Filas_Declarados(ruc), directorioQueda ? 1LL : 0LL);
        const std::string ajenas = " WHERE cod_inm = '001' AND (doc_id_d <> ? OR periodo <> ?)";
        const long long quedan = static_cast<long long>(ajenos.size());
        QCOMPARE(Cuenta("SELECT count(*) FROM Arrendatarios" + ajenas, {Declarante, Periodo()}), quedan);
        QCOMPARE(Cuenta("SELECT count(*) FROM Inmuebles" + ajenas, {Declarante, Periodo()}), quedan);
        QCOMPARE(PDb_Base->transactionDepth(), 0);
    }
};

QTEST_MAIN(TstGrabar)
#include "tst_grabar.moc"
