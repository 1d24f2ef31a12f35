// The rentas editor and its participant dialog on a 1998 year: signed amounts and totals from the
// rows, the two-party, zero and minimum rules, a repeated party, the delete, failures that keep
// the window open with nothing lost, and two users at once.
#include "ColumnasCortadas.h"
#include "Entorno.h"
#include "FailingDisk.h"
#include "Host.h"
#include "ModeloConsulta.h"
#include "ParametrosContrato.h"
#include "Recordset.h"
#include "VbRuntime.h"
#include "cNumero.h"
#include "frmIng.h"
#include "frmIngParticipantes.h"
#include "frmParticipantes.h"
#include "frmRenta.h"

#include <QGroupBox>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

const std::string Uno = Ruc("2011111111");
const std::string Dos = Ruc("2022222222");

long long Filas(const std::string &tabla)
{
    return Cuenta("SELECT count(*) FROM " + tabla + " WHERE tip_doc_d = ? AND doc_id_d = ? AND periodo = ?",
                  {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo()});
}

void Falla(const std::string &momento, const std::string &tabla)
{
    PDb_Base->executeScript("CREATE TRIGGER falla_" + tabla + " " + momento + " ON " + tabla +
                            " BEGIN SELECT RAISE(ABORT, 'falla simulada'); END;");
}

QString Foco() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

// The rows of t782arta of `periodo` and declarant `docId` (see Filas_En_Texto), in the order of
// the document number.
QStringList Rentas_De(const std::string &docId, const std::string &periodo, bool conCNumero)
{
    return Filas_En_Texto("SELECT * FROM t782arta WHERE tip_doc_d = 6 AND doc_id_d = ? AND periodo = ?"
                          " ORDER BY num_doc_ident",
                          {docId, periodo}, conCNumero);
}

// Every value of the year's rows of `tabla`, typed (Null, number or text), one row per entry, sorted.
QStringList Filas_Tipadas(const std::string &tabla)
{
    QStringList filas;
    db::Recordset rs = PDb_Base->openRecordset("SELECT * FROM " + tabla + " WHERE tip_doc_d = ? AND doc_id_d = ? AND periodo = ?",
                                               db::RecordsetType::Snapshot, {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo()});
    for (; !rs.eof(); rs.moveNext()) {
        QStringList campos;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const db::Value &v = rs.field(i);
            campos << (v.isNull() ? QString("N") : (v.isText() ? "T:" : "D:") + QString::fromStdString(v.toString()));
        }
        filas << campos.join('|');
    }
    filas.sort();
    return filas;
}

// What the save stores for the work table as it stands, computed a row at a time as the editor
// has always computed it: in the work table's order, the document type "-" for person type "07",
// cNumero over the row, a later row of one document replacing an earlier one.
QStringList Filas_Esperadas()
{
    std::vector<std::vector<db::Value>> filas;
    db::Recordset rs = PDb_Base->openRecordset("SELECT * FROM t782 WHERE tip_doc_d = ? AND doc_id_d = ? AND periodo = ?",
                                               db::RecordsetType::Snapshot, {PI_TipDoc_Declarante, PS_DocId_Declarante, Periodo()});
    const int tipoPersona = rs.fieldIndex("tipo_persona"), tipoDoc = rs.fieldIndex("tipo_doc_ident"),
              numero = rs.fieldIndex("num_doc_ident");
    for (; !rs.eof(); rs.moveNext()) {
        std::vector<db::Value> fila;
        for (int i = 0; i < rs.fieldCount(); ++i) fila.push_back(rs.field(i));
        if (vb::Trim(fila[static_cast<size_t>(tipoPersona)].toString()) == "07") fila[static_cast<size_t>(tipoDoc)] = "-";
        fila.back() = Calcula_cNumero(fila, 6);
        std::erase_if(filas, [&](const std::vector<db::Value> &otra) {
            return db::textEquals(otra[static_cast<size_t>(tipoDoc)].toString(), fila[static_cast<size_t>(tipoDoc)].toString()) &&
                   db::textEquals(otra[static_cast<size_t>(numero)].toString(), fila[static_cast<size_t>(numero)].toString());
        });
        filas.push_back(fila);
    }
    QStringList texto;
    for (const auto &fila : filas) {
        QStringList campos;
        for (const db::Value &v : fila)
            campos << (v.isNull() ? QString("N") : (v.isText() ? "T:" : "D:") + QString::fromStdString(v.toString()));
        texto << campos.join('|');
    }
    texto.sort();
    return texto;
}

// Parties of the year as another program leaves them, with nearby rows of another declarant and
// of 1997: names Null or blank, a person type "07" stored with its own document type, one row's
// cNumero already right and the others never computed.
void Anio_Variado()
{
    const char *insercion = "INSERT INTO t782arta (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident,"
                            " num_doc_ident, IMPORTE_TOTAL, ap_paterno, ap_materno, nombre1, nombre2, razon_social,"
                            " ruc_estado, cNumero) VALUES (6, ?, ?, '9572', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '000000')";
    for (const auto &[docId, periodo] : {std::pair{Declarante, "1998"}, std::pair{"20999999999", "1998"},
                                        std::pair{Declarante, "1997"}}) {
        const db::Value n;
        PDb_Base->execute(insercion, {docId, periodo, "02", "6", "20100000101", 5000, n, n, n, n, "ALFA SAC", 0});
        PDb_Base->execute(insercion, {docId, periodo, "01", "1", "00000102", -1500.5, "PEREZ", "", "ANA", n, "", 1});
        PDb_Base->execute(insercion, {docId, periodo, "07", "1", "00000103", 700, "  ", " ", "LUIS", "  ", n, 0});
        PDb_Base->execute(insercion, {docId, periodo, "02", "6", "20100000104", 0.25, "", "", "", "", "BETA  SA ", 0});
        PDb_Base->execute(insercion, {docId, periodo, "03", "-", "SR0000105", 300, n, n, n, n, "GAMMA", n});
    }
    // The second row's number as the save computes it: a row the save needs not rewrite.
    db::Recordset rs = PDb_Base->openRecordset("SELECT * FROM t782arta WHERE num_doc_ident = '00000102' AND periodo = '1998'"
                                               " AND doc_id_d = ?", db::RecordsetType::Dynaset, {Declarante});
    rs.edit();
    rs.setField("cNumero", Calcula_cNumero(rs, 6));
    rs.update();
}

} // namespace

class TstRentas : public QObject {
    Q_OBJECT
    std::unique_ptr<Entorno> entorno;

    // A new party, a company with a RUC, typed into a fresh dialog and saved by "&Aceptar"; the
    // amount is left as the user leaves the box.
    void parte(frmRenta &e, const std::string &ruc, const QString &monto, const QString &razon = "SOCIO SAC")
    {
        PF_Padre_Participante = &e;
        e.Ps_Tipo = "1";
        frmParticipantes d(Parametros_Participante_Renta(), &e);
        PB_Cargando = false;
        Elige(d.cboTipoPersona, "02");
        d.txtNumDocIdentidad->setText(QString::fromStdString(ruc));
        d.txtNumDocIdentidad_LostFocus();
        if (d.txtNumDocIdentidad->text().isEmpty()) return;
        if (d.txtRazonSocial->text().isEmpty()) d.txtRazonSocial->setText(razon);
        d.txtImporteTotal->setText(monto);
        d.txtImporteTotal_LostFocus();
        d.cmdGrabar_Click();
    }

    // A new party's dialog of the editor `e`, shown and active, with the person type `tipo` chosen.
    std::unique_ptr<frmParticipantes> dialogo(frmRenta &e, const QString &tipo)
    {
        PF_Padre_Participante = &e;
        e.Ps_Tipo = "1";
        auto d = std::make_unique<frmParticipantes>(Parametros_Participante_Renta(), &e);
        PB_Cargando = false;
        if (!Muestra_Activo(d.get())) return nullptr;
        Elige(d->cboTipoPersona, tipo);
        return d;
    }

    // Two parties saved for the year.
    void dos_partes()
    {
        frmRenta e;
        parte(e, Uno, "5000");
        parte(e, Dos, "3000");
        e.cmdGrabar_Click();
    }

    // The same two parties, and a copy of them in the year before as the nearby rows a year's
    // check must leave alone.
    void dos_partes_en_dos_anios()
    {
        {
            msgbox::Script script;
            dos_partes();
        }
        PDb_Base->execute("INSERT INTO t782arta (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident,"
                          " num_doc_ident, IMPORTE_TOTAL, razon_social, ruc_estado, cNumero) SELECT tip_doc_d, Doc_id_d,"
                          " '1997', Formulario, tipo_persona, tipo_doc_ident, num_doc_ident, IMPORTE_TOTAL, razon_social,"
                          " ruc_estado, cNumero FROM t782arta");
    }

    // A year of more parties than the grid reads to open (Partes_Grandes of the declarant in 1998,
    // and as many of another declarant and of 1997), the last of them, Uno, on a page the grid
    // has not read.
    static constexpr int Partes_Grandes = 1300;
    void anio_grande()
    {
        for (const auto &[docId, periodo] : {std::pair{Declarante, "1998"}, std::pair{"20999999999", "1998"},
                                            std::pair{Declarante, "1997"}})
            PDb_Base->execute(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
                " INSERT INTO t782arta (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident,"
                " num_doc_ident, IMPORTE_TOTAL, ap_paterno, ap_materno, nombre1, nombre2, razon_social, ruc_estado,"
                " cNumero) SELECT 6, ?, ?, '9572', '02', '6', printf('20%09d', i), 10000 + i, '', '', '', '',"
                " printf('SOCIO %05d SAC', i), 0, '000000' FROM n",
                {Partes_Grandes, std::string(docId), std::string(periodo)});
        PDb_Base->execute("INSERT INTO t782arta (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident,"
                          " num_doc_ident, IMPORTE_TOTAL, ap_paterno, ap_materno, nombre1, nombre2, razon_social,"
                          " ruc_estado, cNumero) VALUES (6, ?, '1998', '9572', '02', '6', ?, -500, '', '', '', '',"
                          " 'ZZ ÚLTIMO SOCIO SAC', 0, '000000')",
                          {std::string(Declarante), Uno});
    }

private slots:
    void initTestCase() { db::testing::FailingDisk::install(); }

    void init()
    {
        entorno = std::make_unique<Entorno>("1998");
        QVERIFY(entorno->valido);
        host::seedRentasRules(*PDb_Base);
    }
    void cleanup() { entorno.reset(); }

    // The window widens its frame and grid with the parties' columns, so that every column, the
    // name too, shows whole; the controls on the right move with them.
    void everyPartyColumnShowsWhole()
    {
        msgbox::Script script;
        frmRenta e;
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        QCOMPARE(Columnas_Cortadas(e.TDBGridRenta), QStringList());
        const QString larga(40, QChar('W'));
        parte(e, Uno, "5000", larga);
        QCOMPARE(e.datRenta->rowCount(), 1);
        QCOMPARE(e.datRenta->Texto(0, frmRenta::colNombRaz).trimmed(), larga);
        QCOMPARE(Columnas_Cortadas(e.TDBGridRenta), QStringList());
        QVERIFY(e.TDBGridRenta->geometry().right() < e.Frame1->width());
        QVERIFY(e.cmdCancelar->geometry().right() < e.width());
        QCOMPARE(e.minimumSize(), e.maximumSize());
        e.bGrabado = true;
    }

    // A negative first party gives the next one its sign; the save writes the rows as listed, with
    // their check numbers, and the total and count follow the rows.
    void signedAmountsSaved()
    {
        msgbox::Script script;
        frmRenta e;
        QCOMPARE(e.Label13->text(), QString("0"));
        QVERIFY(!e.cmdEditar->isEnabled());
        parte(e, Uno, "-5000");
        parte(e, Dos, "3000");
        QCOMPARE(e.datRenta->rowCount(), 2);
        QCOMPARE(e.Label13->text(), QString("2"));
        QCOMPARE(e.lblRentaTotal->text(), QString("-8,000"));
        QVERIFY(e.cmdEliminar->isEnabled());
        script.clear();
        e.show();
        e.cmdGrabar_Click();
        QCOMPARE(Textos(script), QStringList{QString::fromStdString(Exito)});
        QVERIFY(!e.isVisible());
        QCOMPARE(Filas("t782arta"), 2LL);
        QCOMPARE(Cuenta("SELECT sum(IMPORTE_TOTAL) FROM t782arta"), -8000LL);
        db::Recordset rs = PDb_Base->openRecordset("SELECT * FROM t782arta", db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            std::vector<db::Value> fila;
            for (int i = 0; i < rs.fieldCount(); ++i) fila.push_back(rs.field(i));
            QCOMPARE(fila.back().toString(), Calcula_cNumero(fila, 6));
        }
        // A positive total makes a typed negative amount positive.
        frmRenta otra;
        otra.Asegura_Copia();
        PDb_Base->execute("UPDATE t782 SET IMPORTE_TOTAL = 4000");
        otra.SL_Consultar();
        parte(otra, Ruc("2033333333"), "-1000");
        QCOMPARE(otra.lblRentaTotal->text(), QString("9,000"));
    }

    // "&Aceptar" stores exactly the work table's rows as the editor computed them one by one: the
    // document type "-" for person type "07", each row's cNumero, Null and blank names as they
    // are, the later of two rows of one document; the other declarant's and year's rows stay.
    void saveStoresTheRowsComputedOneByOne_data()
    {
        QTest::addColumn<QStringList>("cambios");
        const QString en = " WHERE num_doc_ident = ";
        QTest::newRow("nothing changed") << QStringList{};
        QTest::newRow("one amount changed") << QStringList{"UPDATE t782 SET IMPORTE_TOTAL = -7" + en + "'20100000104'"};
        QTest::newRow("a party annulled") << QStringList{"DELETE FROM t782" + en + "'20100000101'"};
        QTest::newRow("the stored right row annulled") << QStringList{"DELETE FROM t782" + en + "'00000102'"};
        QTest::newRow("a name emptied to Null") << QStringList{"UPDATE t782 SET nombre1 = NULL" + en + "'00000102'"};
        QTest::newRow("a party turned person type 07")
            << QStringList{"UPDATE t782 SET tipo_persona = '07'" + en + "'20100000104'"};
        QTest::newRow("a party added, names Null")
            << QStringList{"INSERT INTO t782 SELECT tip_doc_d, Doc_id_d, Periodo, Formulario, '02', '6', '20100000199',"
                           " 10, NULL, NULL, NULL, NULL, 'NUEVA SAC', 0, '000000' FROM t782" + en + "'20100000101'"};
        QTest::newRow("one document twice, the later row kept")
            << QStringList{"INSERT INTO t782 SELECT tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident,"
                           " num_doc_ident, 99, ap_paterno, ap_materno, nombre1, nombre2, 'OTRA', ruc_estado, cNumero"
                           " FROM t782" + en + "'20100000101'"};
        QTest::newRow("a stored party's document again, earlier in the list")
            << QStringList{"INSERT INTO t782 SELECT tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident,"
                           " num_doc_ident, 11, 'AAA', ap_materno, nombre1, nombre2, razon_social, ruc_estado, cNumero"
                           " FROM t782" + en + "'00000102'"};
        QTest::newRow("two documents one after the 07 rule")
            << QStringList{"INSERT INTO t782 SELECT tip_doc_d, Doc_id_d, Periodo, Formulario, '07', '6', num_doc_ident,"
                           " 42, ap_paterno, ap_materno, nombre1, nombre2, razon_social, ruc_estado, cNumero FROM t782" + en + "'00000103'"};
        QTest::newRow("every party changed")
            << QStringList{"UPDATE t782 SET IMPORTE_TOTAL = IMPORTE_TOTAL + 1, ruc_estado = 1"};
    }
    void saveStoresTheRowsComputedOneByOne()
    {
        QFETCH(QStringList, cambios);
        Anio_Variado();
        auto vecinos = [] {
            return Filas_En_Texto("SELECT * FROM t782arta WHERE NOT (doc_id_d = ? AND periodo = ?) ORDER BY doc_id_d, periodo,"
                                  " num_doc_ident", {Declarante, "1998"}, true);
        };
        const QStringList antes = vecinos();
        msgbox::Script script;
        frmRenta e;
        e.Asegura_Copia();
        for (const QString &cambio : cambios) PDb_Base->execute(cambio.toStdString());
        const QStringList esperadas = Filas_Esperadas();
        QVERIFY(e.SL_grabar());
        QCOMPARE(Textos(script), QStringList{QString::fromStdString(Exito)});
        QCOMPARE(Filas_Tipadas("t782arta"), esperadas);
        QCOMPARE(vecinos(), antes);
    }

    // A disk that fails at any write of the save leaves the year's stored rows as they were,
    // tells the failure and keeps the window open; once the disk is sound again the save stores them.
    void failingDiskMidSaveKeepsTheStoredRows_data()
    {
        QTest::addColumn<int>("escritura");
        for (int n : {1, 2, 3, 5}) QTest::newRow(qPrintable(QString("write %1").arg(n))) << n;
    }
    void failingDiskMidSaveKeepsTheStoredRows()
    {
        QFETCH(int, escritura);
        Anio_Variado();
        const QStringList antes = Filas_Tipadas("t782arta");
        msgbox::Script script;
        frmRenta e;
        e.Asegura_Copia();
        PDb_Base->execute("UPDATE t782 SET IMPORTE_TOTAL = IMPORTE_TOTAL + 1");
        PDb_Base->execute("DELETE FROM t782 WHERE num_doc_ident = '20100000101'");
        const QStringList esperadas = Filas_Esperadas();
        db::testing::FailingDisk::failWrite(entorno->env->dbPath(), escritura, db::testing::DiskFault::IoError);
        const bool grabado = e.SL_grabar();
        db::testing::FailingDisk::heal();
        if (db::testing::FailingDisk::failures() == 0) QSKIP("the save made fewer writes");
        QVERIFY(!grabado);
        QCOMPARE(script.shown().size(), size_t{1});
        QVERIFY(script.shown().front().text != Exito);
        QCOMPARE(Filas_Tipadas("t782arta"), antes);
        script.clear();
        QVERIFY(e.SL_grabar());
        QCOMPARE(Filas_Tipadas("t782arta"), esperadas);
    }

    // "&Aceptar"'s hint in both participant dialogs says what it does for the editor's action,
    // whatever edit mode a list window left behind.
    void acceptHintFollowsTheEditorsAction_data()
    {
        QTest::addColumn<bool>("renta");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("ayuda");
        QTest::newRow("rentas, new party") << true << "1" << "2" << "Ingresar registro";
        QTest::newRow("rentas, change") << true << "2" << "1" << "Modificar registro";
        QTest::newRow("contract, new participant") << false << "1" << "3" << "Ingresar registro";
        QTest::newRow("contract, change") << false << "2" << "1" << "Modificar registro";
    }
    void acceptHintFollowsTheEditorsAction()
    {
        QFETCH(bool, renta);
        QFETCH(QString, tipo);
        QFETCH(QString, modo);
        QFETCH(QString, ayuda);
        std::unique_ptr<QDialog> editor;
        if (renta) editor = std::make_unique<frmRenta>();
        else editor = std::make_unique<frmIng>();
        if (auto *r = qobject_cast<frmRenta *>(editor.get())) r->Ps_Tipo = tipo.toStdString();
        if (auto *i = qobject_cast<frmIng *>(editor.get())) i->Ps_Tipo = tipo.toStdString();
        PF_Padre_Participante = editor.get();
        PS_Modo_Edicion = modo.toStdString();
        const ParametrosRegistro &p = renta ? Parametros_Participante_Renta() : Parametros_Participante();
        std::unique_ptr<frmInformado> d = p.creaDialogo(p, editor.get());
        QVERIFY(Muestra_Activo(d.get()));
        d->cmdCancelar->setFocus(Qt::TabFocusReason);
        d->cmdGrabar->setFocus(Qt::TabFocusReason);
        QCOMPARE(d->lblAyuda->text(), ayuda);
        d->bGrabado = true;
    }

    // The rentas party's amount, names and business name move on once a typed key fills their
    // last place (15 digits while the amount has the focus, 20 letters, 40 letters), as Enter
    // does; one character fewer stays.
    void filledBoxMovesOn_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("destino");
        QTest::newRow("amount, company: 15 digits") << "02" << "txtImporteTotal" << "123456789012345" << "txtRazonSocial";
        QTest::newRow("amount, company: 14 digits") << "02" << "txtImporteTotal" << "12345678901234" << "txtImporteTotal";
        QTest::newRow("amount, person: 15 digits") << "01" << "txtImporteTotal" << "123456789012345"
                                                    << "txtApellidoPaterno";
        QTest::newRow("paternal surname: 20") << "01" << "txtApellidoPaterno" << QString(20, 'A') << "txtApellidoMaterno";
        QTest::newRow("paternal surname: 19") << "01" << "txtApellidoPaterno" << QString(19, 'A') << "txtApellidoPaterno";
        QTest::newRow("first name: 20") << "01" << "txt1erNombre" << QString(20, 'A') << "txt2doNombre";
        QTest::newRow("second name: 20") << "01" << "txt2doNombre" << QString(20, 'A') << "cmdGrabar";
        QTest::newRow("business name: 40") << "02" << "txtRazonSocial" << QString(40, 'A') << "cmdGrabar";
        QTest::newRow("business name: 39") << "02" << "txtRazonSocial" << QString(39, 'A') << "txtRazonSocial";
    }
    void filledBoxMovesOn()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, caja);
        QFETCH(QString, texto);
        QFETCH(QString, destino);
        msgbox::Script script;
        frmRenta e;
        auto d = dialogo(e, tipo);
        QVERIFY(d);
        auto *box = d->findChild<QLineEdit *>(caja);
        box->setFocus(Qt::MouseFocusReason);
        QCOMPARE(Foco(), caja);
        Teclea(box, texto);
        QCOMPARE(box->text().remove(','), texto);
        QTRY_COMPARE(Foco(), destino);
        QTest::qWait(20);
        QCOMPARE(Foco(), destino);
        QVERIFY(script.shown().empty());
    }

    // Enter in the amount goes on to the shown frame's first box while it can take the focus;
    // after a directory hit has disabled the name frames it stays in the amount.
    void enterInTheAmount_data()
    {
        QTest::addColumn<bool>("enDirectorio");
        QTest::addColumn<QString>("destino");
        QTest::newRow("new counterpart") << false << "txtRazonSocial";
        QTest::newRow("found in the directory") << true << "txtImporteTotal";
    }
    void enterInTheAmount()
    {
        QFETCH(bool, enDirectorio);
        QFETCH(QString, destino);
        if (enDirectorio) Inserta_Declarado(6, Uno, 2, "SOCIO SAC");
        msgbox::Script script;
        frmRenta e;
        auto d = dialogo(e, "02");
        QVERIFY(d);
        d->txtNumDocIdentidad->setFocus(Qt::TabFocusReason);
        Teclea(d->txtNumDocIdentidad, QString::fromStdString(Uno));
        QTest::keyClick(d->txtNumDocIdentidad, Qt::Key_Return);
        QCOMPARE(Foco(), QString("txtImporteTotal"));
        QCOMPARE(d->fraPersonaJuridica->isEnabled(), !enDirectorio);
        Teclea(d->txtImporteTotal, "5000");
        QTest::keyClick(d->txtImporteTotal, Qt::Key_Return);
        QCOMPARE(Foco(), destino);
        QVERIFY(script.shown().empty());
    }

    // Keeping a RUC that failed its check puts the focus on the amount; refusing it, on the number.
    void invalidRucKeptMovesToTheAmount_data()
    {
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<bool>("acepta");
        QTest::addColumn<QString>("foco");
        QTest::newRow("Yes") << int(msgbox::Yes) << true << "txtImporteTotal";
        QTest::newRow("No") << int(msgbox::No) << false << "txtNumDocIdentidad";
    }
    void invalidRucKeptMovesToTheAmount()
    {
        QFETCH(int, respuesta);
        QFETCH(bool, acepta);
        QFETCH(QString, foco);
        PS_Modo_Edicion = "1";
        msgbox::Script script;
        frmRenta e;
        auto d = dialogo(e, "02");
        QVERIFY(d);
        std::string invalido = Uno;
        invalido.back() = invalido.back() == '9' ? '0' : char(invalido.back() + 1);
        d->txtNumDocIdentidad->setText(QString::fromStdString(invalido));
        d->cmdGrabar->setFocus(Qt::TabFocusReason);
        script.clear();
        script.answer(respuesta);
        QCOMPARE(d->Valida_Documento(), acepta);
        QCOMPARE(Textos(script), QStringList{"Número de RUC es inválido. ¿Desea continuar?"});
        QCOMPARE(Foco(), foco);
        QCOMPARE(PBy_Ruc_Estado, std::uint8_t(acepta ? 1 : 0));
    }

    // A delete mode left by a list window's "&Eliminar" does not stop a party from being saved.
    void partySavedAfterDeleteMode()
    {
        msgbox::Script script;
        PS_Modo_Edicion = "3";
        frmRenta e;
        parte(e, Uno, "5000");
        QCOMPARE(Filas("t782"), 1LL);
        QCOMPARE(e.Label13->text(), QString("1"));
    }

    // Fewer than two parties: the message, nothing written, the window open.
    void twoPartyRule()
    {
        msgbox::Script script;
        frmRenta e;
        e.show();
        parte(e, Uno, "5000");
        script.clear();
        e.cmdGrabar_Click();
        QCOMPARE(Textos(script), QStringList{"Número de partes contratantes debe ser mayor a uno"});
        QVERIFY(e.isVisible());
        QCOMPARE(Filas("t782arta"), 0LL);
        e.bGrabado = true;
        e.close();
    }

    // A year of 40,000 parties, more than a 16-bit count holds: the count and the total show
    // whole, and the save rewrites every party with its check number. The same parties of the year
    // before and of another declarant stay as they were.
    void fortyThousandPartiesSave()
    {
        const long long n = 40000;
        const std::string insercion =
            "WITH RECURSIVE i(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM i WHERE k < ?)"
            " INSERT INTO t782arta (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident,"
            " num_doc_ident, IMPORTE_TOTAL, razon_social, ruc_estado, cNumero)"
            " SELECT 6, ?, ?, '9572', '02', '6', printf('20%09d', k), k, 'SOCIO ' || k, 0, '000000' FROM i";
        PDb_Base->execute(insercion, {n, PS_DocId_Declarante, Periodo()});
        PDb_Base->execute(insercion, {1, PS_DocId_Declarante, "1997"});
        PDb_Base->execute(insercion, {1, "20100000002", Periodo()});
        auto vecinos = [] {
            return PDb_Base
                ->scalar("SELECT group_concat(Periodo || '|' || Doc_id_d || '|' || num_doc_ident || '|' || IMPORTE_TOTAL"
                         " || '|' || cNumero, ';') FROM t782arta WHERE NOT (Doc_id_d = ? AND Periodo = ?)",
                         {PS_DocId_Declarante, Periodo()})
                .toString();
        };
        const std::string antes = vecinos();
        QVERIFY(antes.find("1997|") != std::string::npos && antes.find("20100000002|") != std::string::npos);

        msgbox::Script script;
        frmRenta e;
        QCOMPARE(e.Label13->text(), QString("40000"));
        QCOMPARE(e.lblRentaTotal->text(), QString("800,020,000"));
        e.cmdGrabar_Click();
        QCOMPARE(Textos(script), QStringList{QString::fromStdString(Exito)});
        QVERIFY(!e.isVisible());
        QCOMPARE(Filas("t782arta"), n);
        QCOMPARE(Cuenta("SELECT count(*) FROM t782arta WHERE Doc_id_d = ? AND Periodo = ? AND cNumero = '000000'",
                        {PS_DocId_Declarante, Periodo()}),
                 0LL);
        QCOMPARE(vecinos(), antes);
    }

    // Every spelling of zero is refused as the box is left and again by "&Aceptar"; with a
    // minimum, a negative amount is refused.
    void zeroAndMinimumRules_data()
    {
        QTest::addColumn<int>("uits");
        QTest::addColumn<QString>("monto");
        QTest::addColumn<QStringList>("mensajes");
        const QStringList cero{"No es número valido!!!", "Renta atribuida no puede ser 0"};
        QTest::newRow("0") << 0 << "0" << cero;
        QTest::newRow("00") << 0 << "00" << cero;
        QTest::newRow("-0") << 0 << "-0" << cero;
        QTest::newRow("0.0") << 0 << "0.0" << cero;
        QTest::newRow("not a number") << 0 << "12-3" << cero;
        QTest::newRow("negative under a minimum") << 1 << "-5000" << QStringList{"Ingrese renta atribuida mayor a 1 UIT"};
    }
    void zeroAndMinimumRules()
    {
        QFETCH(int, uits);
        QFETCH(QString, monto);
        QFETCH(QStringList, mensajes);
        if (uits) Fija_Minimo("06", "0", uits);
        Inserta_Declarado(6, Uno, 2, "SOCIO SAC");
        frmRenta e;
        msgbox::Script script;
        parte(e, Uno, monto);
        QCOMPARE(Textos(script), mensajes);
        QCOMPARE(e.datRenta->rowCount(), 0);
    }

    // A party already listed is refused when its number is left.
    void repeatedPartyRefused()
    {
        msgbox::Script script;
        frmRenta e;
        parte(e, Uno, "5000");
        script.clear();
        parte(e, Uno, "10");
        QCOMPARE(Textos(script), QStringList{"Ya existe participante en atribución de renta"});
        QCOMPARE(e.datRenta->rowCount(), 1);
    }

    // "&Eliminar" asks (default No); Yes deletes the year's rows and closes.
    void deleteRentas()
    {
        {
            msgbox::Script script;
            dos_partes();
        }
        msgbox::Script script;
        script.answer(msgbox::No).answer(msgbox::Yes);
        frmRenta e;
        e.show();
        QCOMPARE(e.datRenta->rowCount(), 2);
        e.cmdEliminar_Click();
        QVERIFY(e.isVisible());
        QCOMPARE(Filas("t782arta"), 2LL);
        e.cmdEliminar_Click();
        QVERIFY(!e.isVisible());
        QCOMPARE(Textos(script), (QStringList{"¿Esta seguro de eliminar los registros?", "¿Esta seguro de eliminar los registros?"}));
        QCOMPARE(script.shown()[0].style & 0xF00, int(msgbox::DefaultButton2));
        QCOMPARE(Filas("t782arta"), 0LL);
    }

    // A delete that fails is told and leaves the window open with the rows in place.
    void failedDeleteKeepsWindow()
    {
        {
            msgbox::Script script;
            dos_partes();
        }
        Falla("BEFORE DELETE", "t782arta");
        msgbox::Script script;
        script.answer(msgbox::Yes);
        frmRenta e;
        e.show();
        e.cmdEliminar_Click();
        QCOMPARE(script.shown().size(), size_t(2));   // the question, then the error
        QVERIFY(e.isVisible());
        QCOMPARE(Filas("t782arta"), 2LL);
        e.bGrabado = true;
        e.close();
    }

    // A save that fails on closing is told once and leaves the window open with what was typed.
    void failedSaveOnClosing()
    {
        msgbox::Script script;
        frmRenta e;
        e.show();
        parte(e, Uno, "5000");
        parte(e, Dos, "3000");
        Falla("BEFORE INSERT", "t782arta");
        script.clear();
        script.answer(msgbox::Yes);
        e.cmdCancelar_Click();
        QCOMPARE(script.shown().size(), size_t(2));   // the question, then the error, and no more
        QCOMPARE(script.shown()[0].text, std::string("¿Desea guardar la información?"));
        QVERIFY(e.isVisible());
        QCOMPARE(e.datRenta->rowCount(), 2);
        QCOMPARE(Filas("t782"), 2LL);
        QCOMPARE(Filas("t782arta"), 0LL);
        script.clear();
        script.answer(msgbox::No);
        e.cmdCancelar_Click();
        QVERIFY(!e.isVisible());
    }

    // Another user saves the year's rentas while this user has the window open: the save, which
    // replaces the year's rows, is refused with ER 0554 instead of undoing theirs; the parties
    // typed here stay listed in the open window, unsaved ("&Salir" asks, No leaves). A change to
    // another year's rentas does not stop the save. The list takes the year's rows as the first
    // change of the list finds them stored (`listadas`, the new party included).
    void anotherUserSavedTheRentas_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<bool>("rehusado");
        QTest::addColumn<int>("listadas");
        QTest::newRow("a party's amount") << "UPDATE t782arta SET IMPORTE_TOTAL = 7000 WHERE periodo = '1998' AND num_doc_ident = '" +
                                                 QString::fromStdString(Uno) + "'"
                                          << true << 3;
        QTest::newRow("a party deleted")
            << "DELETE FROM t782arta WHERE periodo = '1998' AND num_doc_ident = '" + QString::fromStdString(Dos) + "'" << true
            << 2;
        QTest::newRow("another year's party")
            << "UPDATE t782arta SET IMPORTE_TOTAL = 7000 WHERE periodo = '1997' AND num_doc_ident = '" +
                   QString::fromStdString(Uno) + "'"
            << false << 3;
    }

    void anotherUserSavedTheRentas()
    {
        QFETCH(QString, cambio);
        QFETCH(bool, rehusado);
        QFETCH(int, listadas);
        dos_partes_en_dos_anios();
        auto otroUsuario = entorno->env->open();
        auto guardados = [&] {
            QStringList filas;
            db::Recordset rs = otroUsuario->openRecordset("SELECT * FROM t782arta", db::RecordsetType::Snapshot);
            for (; !rs.eof(); rs.moveNext()) {
                QStringList campos;
                for (int i = 0; i < rs.fieldCount(); ++i) campos << QString::fromStdString(rs.field(i).toString());
                filas << campos.join('|');
            }
            filas.sort();
            return filas;
        };

        msgbox::Script script;
        frmRenta e;
        e.show();
        QCOMPARE(e.datRenta->rowCount(), 2);
        QCOMPARE(otroUsuario->execute(cambio.toStdString()), 1);
        const QStringList delOtro = guardados();
        parte(e, Ruc("2033333333"), "1000");
        QCOMPARE(e.datRenta->rowCount(), listadas);
        script.clear();
        script.answer(msgbox::OK).answer(msgbox::No);
        e.cmdGrabar_Click();
        if (!rehusado) {
            QCOMPARE(Textos(script), QStringList{QString::fromStdString(Exito)});
            QVERIFY(!e.isVisible());
            QCOMPARE(Filas("t782arta"), 3LL);
            return;
        }
        QCOMPARE(script.shown().size(), size_t(1));
        QVERIFY(Es_Mensaje(script.shown()[0], "0554"));
        QCOMPARE(guardados(), delOtro);
        QVERIFY(e.isVisible());
        QCOMPARE(e.datRenta->rowCount(), listadas);
        e.cmdCancelar_Click();
        QCOMPARE(Textos(script).last(), QString("¿Desea guardar la información?"));
        QVERIFY(!e.isVisible());
        QCOMPARE(guardados(), delOtro);
    }

    // Another user saves the year's rentas while this user has the window open: "&Eliminar"
    // compares the year's rows with what the window read, so a party added or changed meanwhile
    // stops the delete with ER 0554, nothing deleted and the window left open. A party already
    // gone, or another year's party changed, lets the delete through.
    void anotherUserChangedTheRentasBeforeTheirDelete_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<bool>("rehusado");
        const QString uno = QString::fromStdString(Uno), dos = QString::fromStdString(Dos);
        QTest::newRow("a party's amount")
            << "UPDATE t782arta SET IMPORTE_TOTAL = 7000 WHERE periodo = '1998' AND num_doc_ident = '" + uno + "'" << true;
        QTest::newRow("a party added")
            << "INSERT INTO t782arta (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident,"
               " num_doc_ident, IMPORTE_TOTAL, razon_social, ruc_estado, cNumero) SELECT tip_doc_d, Doc_id_d, Periodo,"
               " Formulario, tipo_persona, tipo_doc_ident, '20444444441', 10, razon_social, ruc_estado, cNumero"
               " FROM t782arta WHERE periodo = '1998' AND num_doc_ident = '" + uno + "'"
            << true;
        QTest::newRow("a party deleted")
            << "DELETE FROM t782arta WHERE periodo = '1998' AND num_doc_ident = '" + dos + "'" << false;
        QTest::newRow("another year's party")
            << "UPDATE t782arta SET IMPORTE_TOTAL = 7000 WHERE periodo = '1997' AND num_doc_ident = '" + uno + "'" << false;
    }
    void anotherUserChangedTheRentasBeforeTheirDelete()
    {
        QFETCH(QString, cambio);
        QFETCH(bool, rehusado);
        dos_partes_en_dos_anios();
        auto otroUsuario = entorno->env->open();
        auto del_anio = [](const char *periodo) {
            return Cuenta("SELECT count(*) FROM t782arta WHERE periodo = ?", {std::string(periodo)});
        };

        frmRenta e;
        e.show();
        QCOMPARE(otroUsuario->execute(cambio.toStdString()), 1);
        const long long antes = del_anio("1998");
        msgbox::Script script;
        script.answer(msgbox::Yes).answer(msgbox::OK).answer(msgbox::No);
        e.cmdEliminar_Click();
        if (rehusado) {
            QCOMPARE(script.shown().size(), size_t(2));   // the question, then the refusal
            QVERIFY(Es_Mensaje(script.shown()[1], "0554"));
            QCOMPARE(del_anio("1998"), antes);
            QVERIFY(e.isVisible());
            e.cmdCancelar_Click();   // asks whether to save; No leaves
        } else {
            QCOMPARE(script.shown().size(), size_t(1));
            QCOMPARE(del_anio("1998"), 0LL);
            QVERIFY(!e.isVisible());
        }
        QCOMPARE(del_anio("1997"), 2LL);
    }

    // Two users on connections of their own, two declarants: opening one editor does not empty the
    // other's work table, and each save keeps its own parties.
    void twoConnectionsAtOnce()
    {
        msgbox::Script script;
        auto otra = entorno->env->open();
        frmRenta a;
        parte(a, Uno, "5000");
        parte(a, Dos, "3000");

        std::swap(PDb_Base, otra);
        PS_DocId_Declarante = "20200000002";
        frmRenta b;
        parte(b, Uno, "700");
        parte(b, Ruc("2033333333"), "300");
        QCOMPARE(b.datRenta->rowCount(), 2);

        std::swap(PDb_Base, otra);
        PS_DocId_Declarante = Declarante;
        a.SL_Consultar();
        QCOMPARE(a.datRenta->rowCount(), 2);
        a.cmdGrabar_Click();
        std::swap(PDb_Base, otra);
        PS_DocId_Declarante = "20200000002";
        b.cmdGrabar_Click();
        std::swap(PDb_Base, otra);
        PS_DocId_Declarante = Declarante;

        QCOMPARE(Filas("t782arta"), 2LL);
        QCOMPARE(Cuenta("SELECT count(*) FROM t782arta WHERE doc_id_d = '20200000002'"), 2LL);
        QCOMPARE(Cuenta("SELECT count(*) FROM main.t782"), 0LL);
    }

    // A year of many parties: the counter and the total are those of every party of the
    // declarant and year, not of the rows the grid has read; a party the grid has not read yet is
    // still refused as repeated; the save writes back the same rows, and another declarant's and
    // another year's rows stay as they were.
    void largeYearShowsAndSavesTheSameRows()
    {
        anio_grande();
        const QStringList antes = Rentas_De(Declarante, "1998", false);
        const QStringList otroDeclarante = Rentas_De("20999999999", "1998", true);
        const QStringList otroAnio = Rentas_De(Declarante, "1997", true);
        // The total: 1,300 x 10,000 + (1 + ... + 1,300) - 500.

        msgbox::Script script;
        frmRenta e;
        QCOMPARE(e.Label13->text(), QString::number(Partes_Grandes + 1));
        QCOMPARE(e.lblRentaTotal->text(), QString("13,845,150"));
        QVERIFY2(e.datRenta->rowCount() < Partes_Grandes, "the grid read the whole year to open");
        QCOMPARE(e.datRenta->Texto(0, frmRenta::colNumDoc).trimmed(), QString("20000000001"));
        // Opening copied nothing: the work table takes the year at the list's first change.
        QCOMPARE(Cuenta("SELECT count(*) FROM t782"), 0LL);

        // The last party, typed again as a new one, is refused.
        {
            PF_Padre_Participante = &e;
            e.Ps_Tipo = "1";
            frmParticipantes d(Parametros_Participante_Renta(), &e);
            PB_Cargando = false;
            Elige(d.cboTipoPersona, "02");
            d.txtNumDocIdentidad->setText(QString::fromStdString(Uno));
            d.txtNumDocIdentidad_LostFocus();
            QCOMPARE(script.shown().back().text, std::string("Ya existe participante en atribución de renta"));
            QVERIFY(d.txtNumDocIdentidad->text().isEmpty());
        }

        script.clear();
        e.cmdGrabar_Click();
        QCOMPARE(script.shown().back().text, std::string("La información fue grabada satisfactoriamente"));
        QCOMPARE(Rentas_De(Declarante, "1998", false), antes);
        QCOMPARE(Rentas_De("20999999999", "1998", true), otroDeclarante);
        QCOMPARE(Rentas_De(Declarante, "1997", true), otroAnio);
    }
    // The participant dialog's check of a party already listed looks at every party of the
    // year, also on pages the grid has not read and with blanks around the stored number, and
    // at no party of another declarant or year.
    void repeatedPartyCheckSeesTheWholeYearOnly_data()
    {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<bool>("repetido");
        const QString tercero = QString::fromStdString(Ruc("2033333333"));
        const QString alta = "INSERT INTO t782arta (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident,"
                             " num_doc_ident, IMPORTE_TOTAL, razon_social, ruc_estado, cNumero) VALUES (6, '%1', '%2', '9572',"
                             " '02', '6', '%3', 5, 'TERCERO SAC', 0, '000000')";
        QTest::newRow("the last party, on a page not read") << QString() << QString::fromStdString(Uno) << true;
        QTest::newRow("a party stored with blanks around its number")
            << alta.arg(Declarante, "1998", " " + tercero + " ") << tercero << true;
        QTest::newRow("another declarant's party") << alta.arg("20999999999", "1998", tercero) << tercero << false;
        QTest::newRow("another year's party") << alta.arg(Declarante, "1997", tercero) << tercero << false;
        QTest::newRow("the party as a natural person")
            << "INSERT INTO t782arta (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident,"
               " num_doc_ident, IMPORTE_TOTAL, razon_social, ruc_estado, cNumero) VALUES (6, '" + QString(Declarante) +
                   "', '1998', '9572', '01', '6', '" + tercero + "', 5, 'TERCERO', 0, '000000')"
            << tercero << false;
    }
    void repeatedPartyCheckSeesTheWholeYearOnly()
    {
        QFETCH(QString, antes);
        QFETCH(QString, numero);
        QFETCH(bool, repetido);
        anio_grande();
        if (!antes.isEmpty()) PDb_Base->execute(antes.toStdString());
        msgbox::Script script;
        frmRenta e;
        QVERIFY(e.datRenta->rowCount() < Partes_Grandes);
        PF_Padre_Participante = &e;
        e.Ps_Tipo = "1";
        frmParticipantes d(Parametros_Participante_Renta(), &e);
        PB_Cargando = false;
        Elige(d.cboTipoPersona, "02");
        d.txtNumDocIdentidad->setText(numero);
        d.txtNumDocIdentidad_LostFocus();
        const bool dicho = std::any_of(script.shown().begin(), script.shown().end(), [](const msgbox::Shown &m) {
            return m.text == "Ya existe participante en atribución de renta";
        });
        QCOMPARE(dicho, repetido);
        QCOMPARE(d.txtNumDocIdentidad->text().isEmpty(), repetido);
    }

    // Ctrl+End on the grid of a year of many parties lands on the year's last party, not on the
    // last row the grid had read (each press used to reach only one page further).
    void ctrlEndReachesTheLastParty()
    {
        anio_grande();
        msgbox::Script script;
        frmRenta e;
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        QVERIFY(e.datRenta->rowCount() < Partes_Grandes);
        e.TDBGridRenta->setFocus();
        e.TDBGridRenta->setCurrentIndex(e.datRenta->index(0, 0));
        QTest::keyClick(e.TDBGridRenta, Qt::Key_End, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QCOMPARE(e.datRenta->rowCount(), Partes_Grandes + 1);
        QCOMPARE(e.TDBGridRenta->currentIndex().row(), Partes_Grandes);
        QCOMPARE(e.TDBGridRenta->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(e.TDBGridRenta->selectionModel()->selectedRows().front().row(), Partes_Grandes);
    }

    // On a year of many parties, another user's change to the year's rows after the window
    // opened stops the save with ER 0554 and leaves their rows as they saved them, whether it
    // came before the list's first change (which fills the work table from the stored rows) or
    // after it, and also when it touches only a name on a page the grid has not read, which
    // neither the count nor the total shows. Another declarant's or year's change lets the
    // save through.
    void largeYearChangeByAnotherCaughtAtSave_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<bool>("antesDelPrimerCambio");
        QTest::addColumn<bool>("rehusado");
        const QString ultimo = "UPDATE t782arta SET razon_social = 'ZZ OTRO NOMBRE SAC' WHERE periodo = '1998' AND doc_id_d = '" +
                               QString(Declarante) + "' AND num_doc_ident = '" + QString::fromStdString(Uno) + "'";
        const QString importe = "UPDATE t782arta SET IMPORTE_TOTAL = 7 WHERE periodo = '1998' AND doc_id_d = '" +
                                QString(Declarante) + "' AND num_doc_ident = '20000001000'";
        const QString alta = "INSERT INTO t782arta (tip_doc_d, Doc_id_d, Periodo, Formulario, tipo_persona, tipo_doc_ident,"
                             " num_doc_ident, IMPORTE_TOTAL, razon_social, ruc_estado, cNumero) VALUES (6, '" +
                             QString(Declarante) + "', '1998', '9572', '02', '6', '20999999990', 5, 'NUEVO SAC', 0, '000000')";
        for (bool antes : {true, false}) {
            const char *cuando = antes ? ", before the list's first change" : ", after it";
            QTest::newRow(qPrintable(QString("a name not read by the grid") + cuando)) << ultimo << antes << true;
            QTest::newRow(qPrintable(QString("an amount not read by the grid") + cuando)) << importe << antes << true;
            QTest::newRow(qPrintable(QString("a party added") + cuando)) << alta << antes << true;
        }
        QTest::newRow("another declarant's party")
            << "UPDATE t782arta SET IMPORTE_TOTAL = 7 WHERE doc_id_d = '20999999999' AND num_doc_ident = '20000001000'"
            << true << false;
        QTest::newRow("another year's party")
            << "UPDATE t782arta SET IMPORTE_TOTAL = 7 WHERE periodo = '1997' AND num_doc_ident = '20000001000'" << false
            << false;
    }
    void largeYearChangeByAnotherCaughtAtSave()
    {
        QFETCH(QString, cambio);
        QFETCH(bool, antesDelPrimerCambio);
        QFETCH(bool, rehusado);
        anio_grande();
        auto otroUsuario = entorno->env->open();
        msgbox::Script script;
        frmRenta e;
        e.show();
        QVERIFY(e.datRenta->rowCount() < Partes_Grandes);
        if (antesDelPrimerCambio) QCOMPARE(otroUsuario->execute(cambio.toStdString()), 1);
        // The first party annulled: the list's first change.
        const QString primero = e.datRenta->Texto(0, frmRenta::colNumDoc).trimmed();
        script.answer(msgbox::Yes);
        e.cmdAnular_Click();
        QVERIFY(e.datRenta->Texto(0, frmRenta::colNumDoc).trimmed() != primero);
        if (!antesDelPrimerCambio) QCOMPARE(otroUsuario->execute(cambio.toStdString()), 1);
        const QStringList delOtro = Rentas_De(Declarante, "1998", true);
        const QStringList otroDeclarante = Rentas_De("20999999999", "1998", true);
        const QStringList otroAnio = Rentas_De(Declarante, "1997", true);

        script.clear();
        script.answer(msgbox::OK).answer(msgbox::No);
        e.cmdGrabar_Click();
        QCOMPARE(Rentas_De("20999999999", "1998", true), otroDeclarante);
        QCOMPARE(Rentas_De(Declarante, "1997", true), otroAnio);
        if (!rehusado) {
            QCOMPARE(Textos(script), QStringList{QString::fromStdString(Exito)});
            QVERIFY(!QApplication::overrideCursor());
            QCOMPARE(Filas("t782arta"), static_cast<long long>(Partes_Grandes));
            QVERIFY(!Rentas_De(Declarante, "1998", false).join(';').contains(primero));
            return;
        }
        QCOMPARE(script.shown().size(), size_t(1));
        QVERIFY(Es_Mensaje(script.shown()[0], "0554"));
        QCOMPARE(Rentas_De(Declarante, "1998", true), delOtro);
        QVERIFY(e.isVisible());
        // The busy pointer of the copy and the save is gone with them.
        QVERIFY(!QApplication::overrideCursor());
        e.cmdCancelar_Click();
        QVERIFY(!e.isVisible());
        QCOMPARE(Rentas_De(Declarante, "1998", true), delOtro);
    }
    // "Modificar" on a party another user deleted after the window read the list: the party is
    // no longer there to change ("Ingrese rentas atribuidas"), and no other party takes its place.
    void changeOfAPartyAnotherUserDeleted()
    {
        dos_partes_en_dos_anios();
        auto otroUsuario = entorno->env->open();
        msgbox::Script script;
        frmRenta e;
        e.show();
        QCOMPARE(e.datRenta->rowCount(), 2);
        const int fila = e.datRenta->Texto(0, frmRenta::colNumDoc).trimmed() == QString::fromStdString(Dos) ? 0 : 1;
        e.TDBGridRenta->setCurrentIndex(e.datRenta->index(fila, frmRenta::colTipoPersona));
        QCOMPARE(otroUsuario->execute("DELETE FROM t782arta WHERE periodo = '1998' AND num_doc_ident = ?", {Dos}), 1);
        bool dialogo = false;
        QTimer::singleShot(0, [&dialogo] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                dialogo = true;
                w->close();
            }
        });
        e.cmdEditar_Click();
        QVERIFY(!dialogo);
        QCOMPARE(Textos(script), QStringList{"Ingrese rentas atribuidas"});
        e.bGrabado = true;
    }
};

QTEST_MAIN(TstRentas)
#include "tst_rentas.moc"
