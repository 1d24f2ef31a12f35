// Coded messages from the message table and the boxes of the save and file error traps.
#include "Database.h"
#include "Globals.h"
#include "LimiteTamano.h"
#include "Mensajes.h"
#include "MsgBox.h"
#include "Recordset.h"
#include "TestEnv.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <exception>
#include <filesystem>
#include <optional>

// The exception_ptr metatype lets errorActualTellsFileErrorsInSpanish_data store exceptions in a
// data column and rethrow them in the test.
Q_DECLARE_METATYPE(std::exception_ptr)

namespace {
// Muestra_Mensaje shows this text when a code has no usable row. The expected texts append the
// same "\r\n\n" ending that every shown message gets.
const QString Falta = "*** ERROR. No se encontro código para Mensaje. *** \r\n*** Verifique la tabla t99gphlp ***";
// The box styles the tests expect for the "ER", "ME" and "PR" kinds. Only PR asks Yes/No, with the
// first button as its default.
const int ER = msgbox::Critical | msgbox::OkOnly;
const int ME = msgbox::Information | msgbox::OkOnly;
const int PR = msgbox::Question | msgbox::YesNo | msgbox::DefaultButton1;

// Converts the std::string fields of a recorded box so that the checks compare QStrings.
QString q(const std::string &s) { return QString::fromStdString(s); }

// The one box a call showed, as the script recorded it.
msgbox::Shown unico(const msgbox::Script &script)
{
    // When the count is not one, it warns and returns an empty Shown. The caller's comparisons
    // then fail against the expected text instead of reading an entry that is not there.
    if (script.shown().size() != 1) {
        qWarning("expected one box, %d shown", int(script.shown().size()));
        return {};
    }
    return script.shown().front();
}
} // namespace

class TstMensajes : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    // Counts the message-table rows with this code. The roll-back tests use it to tell whether an
    // insert made inside a save survived.
    int filas(const std::string &codigo)
    {
        return static_cast<int>(PDb_Base->scalar("SELECT count(*) FROM error WHERE CodError = ?", {codigo}).toInt());
    }

    // The box Muestra_Mensaje shows for an "ER" code, to compare a mapped error with.
    msgbox::Shown cajaER(const char *codigo)
    {
        // This script is local, so it records only this call's box. The result is a reference box
        // that a mapped error can be compared against.
        msgbox::Script script;
        Muestra_Mensaje("ER", codigo);
        return unico(script);
    }

private slots:
    void init()
    {
        // init runs before each test function, so every test gets a new environment with the
        // host's reference rows. Rows inserted by one test never reach the next.
        env = std::make_unique<TestEnv>("DEMO", TestEnv::Rows::Reference);
        QVERIFY(env->isValid());
        PDb_Base = env->open();
        // Codes 0900 to 0903 cover four cases: a text with '|' separators and padding, a text
        // without separators, a Null and an empty text.
        const std::string insert = "INSERT INTO error (CodError, DescError) VALUES (?, ?)";
        PDb_Base->execute(insert, {"0900", "  Primera línea  |  Segunda | Tercera  "});
        PDb_Base->execute(insert, {"0901", "  Sin cortes  "});
        PDb_Base->execute(insert, {"0902", nullptr});
        PDb_Base->execute(insert, {"0903", ""});
        // Start-up opens the message table and keeps it open.
        PRs_Error = std::make_unique<db::Recordset>(PDb_Base->openRecordset("error", db::RecordsetType::Table));
    }
    void cleanup()
    {
        Reinicia_Estado();
        env.reset();
    }

    void muestraMensaje_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("respuesta");   // 0: the box's default button
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("estilo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("resultado");

        // For 0900, each '|' piece is trimmed, and every piece but the last is followed by a blank
        // and "\r\n". The whole text then ends with "\r\n\n", which gives "Primera línea
        // \r\nSegunda \r\nTercera\r\n\n".
        QTest::newRow("three pieces, trimmed, blank before each break")
            << "ER" << "0900" << 0 << "Primera línea \r\nSegunda \r\nTercera\r\n\n" << ER << " Error " << int(msgbox::OK);
        // A text without '|' is shown as stored, with its padding kept.
        QTest::newRow("no separator: shown untrimmed")
            << "ME" << "0901" << 0 << "  Sin cortes  \r\n\n" << ME << " Mensaje " << int(msgbox::OK);
        QTest::newRow("null text") << "ER" << "0902" << 0 << "*** Mensaje sin contenido ***\r\n\n" << ER << " Error "
                                   << int(msgbox::OK);
        // An empty DescError is treated like a missing row, while a Null (0902) gets a placeholder
        // text of its own.
        QTest::newRow("empty text counts as missing")
            << "ME" << "0903" << 0 << Falta + "\r\n\n" << ME << " Mensaje " << int(msgbox::OK);
        QTest::newRow("missing code") << "ER" << "0999" << 0 << Falta + "\r\n\n" << ER << " Error " << int(msgbox::OK);
        // The PR kind adds the question after the blank line and returns the button that the
        // script answered.
        QTest::newRow("question answered Yes")
            << "PR" << "0900" << int(msgbox::Yes) << "Primera línea \r\nSegunda \r\nTercera\r\n\n¿ Desea Continuar ?" << PR
            << " Confirmar " << int(msgbox::Yes);
        QTest::newRow("question answered No")
            << "PR" << "0999" << int(msgbox::No) << Falta + "\r\n\n¿ Desea Continuar ?" << PR << " Confirmar "
            << int(msgbox::No);
        // 0534 comes from the host's reference rows, not from init.
        QTest::newRow("host text with accents")
            << "ER" << "0534" << 0 << "Ya existe un registro con los mismos datos. \r\nNo se grabó la información.\r\n\n"
            << ER << " Error " << int(msgbox::OK);
        // The code "534", given without its leading zero, still reaches the same row as "0534".
        QTest::newRow("code without its leading zero")
            << "ER" << "534" << 0 << "Ya existe un registro con los mismos datos. \r\nNo se grabó la información.\r\n\n"
            << ER << " Error " << int(msgbox::OK);
    }
    void muestraMensaje()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, codigo);
        QFETCH(int, respuesta);
        // The script records every box shown while it lives. A respuesta of 0 leaves the box to
        // return its default button.
        msgbox::Script script;
        if (respuesta) script.answer(respuesta);

        const int pulsado = Muestra_Mensaje(tipo.toStdString(), codigo.toStdString());

        const msgbox::Shown caja = unico(script);
        QTEST(q(caja.text), "texto");
        QTEST(caja.style, "estilo");
        QTEST(q(caja.title), "titulo");
        QTEST(pulsado, "resultado");
    }

    void muestraMensajeOpensTheMessageTableWhenStartUpHasNot()
    {
        // Dropping the recordset that init opened leaves Muestra_Mensaje to find the table closed.
        // The expected text shows it still reads row 0901.
        PRs_Error.reset();
        msgbox::Script script;
        Muestra_Mensaje("ME", "0901");
        QCOMPARE(q(unico(script).text), QString("  Sin cortes  \r\n\n"));
    }

    void otherKindShowsNothing_data()
    {
        QTest::addColumn<QString>("tipo");
        // Kinds are matched by case: "er" is not a kind. Any unknown kind returns 0 and shows no
        // box.
        QTest::newRow("unknown") << "XX";
        QTest::newRow("lower case") << "er";
        QTest::newRow("empty") << "";
    }
    void otherKindShowsNothing()
    {
        QFETCH(QString, tipo);
        msgbox::Script script;
        QCOMPARE(int(Muestra_Mensaje(tipo.toStdString(), "0900")), 0);
        QVERIFY(script.shown().empty());
    }

    void buscaError_data()
    {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("texto");
        // Busca_Error takes a number, so 9 is looked up as "0009" among the host's rows.
        QTest::newRow("padded to four digits") << 9 << "Tipo de documento de identidad no seleccionado o no permitido para el tipo de persona.";
        // Unlike Muestra_Mensaje, Busca_Error returns the text as stored, separators and padding
        // included. A Null gets the placeholder, and an empty or missing row gives "".
        QTest::newRow("stored untouched") << 900 << "  Primera línea  |  Segunda | Tercera  ";
        QTest::newRow("null") << 902 << "*** Mensaje sin contenido ***";
        QTest::newRow("empty") << 903 << "";
        QTest::newRow("missing") << 999 << "";
    }
    void buscaError()
    {
        QFETCH(int, codigo);
        QTEST(q(Busca_Error(static_cast<std::int16_t>(codigo))), "texto");
    }

    // Engine errors of a save: the coded message each one maps to.
    void erroresGrabacionCodedMessages_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("codigo");
        // Each engine number must show exactly the box that Muestra_Mensaje("ER", code) shows for
        // its code. 3020 and 3167 share 0555.
        QTest::newRow("3020 update without edit") << 3020 << "0555";
        QTest::newRow("3167 record deleted") << 3167 << "0555";
        QTest::newRow("3022 duplicate") << 3022 << "0534";
        QTest::newRow("3186 save locked") << 3186 << "0553";
        QTest::newRow("3197 changed by another") << 3197 << "0554";
        QTest::newRow("3260 update locked") << 3260 << "0552";
    }
    void erroresGrabacionCodedMessages()
    {
        QFETCH(int, numero);
        QFETCH(QString, codigo);
        // The reference box is taken before this test's script exists, so the script records only
        // the box from Errores_Grabacion.
        const msgbox::Shown esperada = cajaER(codigo.toLatin1().constData());
        msgbox::Script script;
        bool bRoll = false;
        // The pending error is passed in explicitly here, as an engine number and the engine's
        // text.
        Errores_Grabacion(bRoll, {numero, "texto del motor"});
        const msgbox::Shown caja = unico(script);
        QCOMPARE(q(caja.text), q(esperada.text));
        QCOMPARE(caja.style, ER);
        QCOMPARE(q(caja.title), QString(" Error "));
        QVERIFY(!caja.text.starts_with("*** ERROR"));   // the host has every mapped code
    }

    void erroresGrabacionDuplicateAfterCounterpartWithoutDocument()
    {
        // With PB_Grabo_SinRuc set, a duplicate (3022) shows a fixed text titled "Error" instead
        // of the coded 0534 box. The call also clears the flag.
        PB_Grabo_SinRuc = true;
        msgbox::Script script;
        bool bRoll = false;
        Errores_Grabacion(bRoll, {3022, "duplicado"});
        const msgbox::Shown caja = unico(script);
        QCOMPARE(q(caja.text), QString("No coincide el tipo de persona."));
        QCOMPARE(caja.style, ER);
        QCOMPARE(q(caja.title), QString("Error"));
        QVERIFY(!PB_Grabo_SinRuc);

        // The flag is used once: the next duplicate gets the coded message.
        script.clear();
        // The script was cleared just before, so unico sees only this second call's box.
        Errores_Grabacion(bRoll, {3022, "duplicado"});
        QCOMPARE(q(unico(script).text), q(cajaER("0534").text));
    }

    void erroresGrabacionOtherErrorIsTechnical()
    {
        // The flag is set so the test can show that a non-duplicate error leaves it untouched.
        PB_Grabo_SinRuc = true;
        msgbox::Script script;
        bool bRoll = false;
        Errores_Grabacion(bRoll, {3051, "No se puede abrir la base"});
        const msgbox::Shown caja = unico(script);
        // An unmapped number gets the technical box. Its three lines are "Error tecnico:" followed
        // by two blanks and the number, then the engine's text, then the plain advice. It uses
        // style ME and the title "Mensaje".
        QCOMPARE(q(caja.text), QString("Error tecnico:  3051\nNo se puede abrir la base\nIntente nuevamente por favor."));
        QCOMPARE(caja.style, ME);
        QCOMPARE(q(caja.title), QString("Mensaje"));
        QVERIFY(PB_Grabo_SinRuc);   // only a duplicate uses the flag
    }

    // A save that fails because the database as a whole cannot be worked on (the disk full, here
    // the file size the system allows; a database that may only be read) says in the technical
    // box what to do before trying again; a statement that fails for its own reasons keeps the
    // plain advice. The save is rolled back whole.
    void erroresGrabacionSaysWhatToDoAboutTheDatabase_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("consejo");
        QTest::newRow("full disk") << "full" << 3035 << "Libere espacio en el disco e intente nuevamente por favor.";
        QTest::newRow("read-only") << "read-only" << 3027
                                   << "Dé permiso de escritura sobre el archivo y su carpeta, e intente nuevamente por favor.";
        QTest::newRow("its own failure") << "no table" << 3078 << "Intente nuevamente por favor.";
    }
    void erroresGrabacionSaysWhatToDoAboutTheDatabase()
    {
        QFETCH(QString, caso);
        // query_only makes every write fail, so the save meets a database that can only be read.
        if (caso == "read-only") PDb_Base->executeScript("PRAGMA query_only = 1");
        // The insert names "param_viejo", a table it cannot find. That is a failure of the
        // statement itself, not of the database.
        const std::string tabla = caso == "no table" ? "param_viejo" : "param";
        std::optional<LimiteTamano> limite;
        // While limite lives, it caps the file at its current size plus 64 KiB. The 20000 rows of
        // long text inserted below go well past that, so the save fails the way a full disk would.
        if (caso == "full") limite.emplace(QFileInfo(QString::fromStdString(env->dbPath())).size() + 64 * 1024);
        msgbox::Script script;
        bool bRoll = false;
        try {
            PDb_Base->beginTrans();
            // bRoll is set as soon as the transaction opens and cleared only after a successful
            // commit. That tells the trap whether there is a save to roll back.
            bRoll = true;
            PDb_Base->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)"
                              " INSERT INTO " + tabla + " (numero, argumento, funcion, Correl_param) SELECT '999',"
                              " printf('%08d', i), printf('REGISTRO DE PRUEBA NUMERO %06d CON TEXTO LARGO', i), '' FROM n");
            PDb_Base->commitTrans();
            bRoll = false;
        } catch (...) {
            // Called without an error, Errores_Grabacion reads the exception currently being
            // handled.
            Errores_Grabacion(bRoll);
        }
        limite.reset();
        PDb_Base->executeScript("PRAGMA query_only = 0");
        // Only the first and third lines are checked, because the second holds the engine's text.
        const QStringList lineas = q(unico(script).text).split('\n');
        QCOMPARE(lineas.size(), 3);
        QFETCH(int, numero);
        QCOMPARE(lineas[0], "Error tecnico:  " + QString::number(numero));
        QTEST(lineas[2], "consejo");
        // A depth of 0 and no "999" rows show that the whole insert was rolled back, not just part
        // of it.
        QCOMPARE(PDb_Base->transactionDepth(), 0);
        QCOMPARE(PDb_Base->scalar("SELECT count(*) FROM param WHERE numero = '999'").toInt(), 0LL);
    }

    // The roll-back happens only with the flag set, a transaction open and an error pending.
    void erroresGrabacionRollBack_data()
    {
        QTest::addColumn<bool>("bandera");
        QTest::addColumn<bool>("abierta");
        QTest::addColumn<int>("numero");
        QTest::addColumn<bool>("deshecha");
        QTest::addColumn<bool>("banderaDespues");
        QTest::addColumn<int>("cajas");
        QTest::newRow("flag set, transaction open") << true << true << 3022 << true << false << 1;
        // Numbers of 0 and below count as no pending error. No box is shown, nothing is undone and
        // the flag stays set.
        QTest::newRow("no error pending") << true << true << 0 << false << true << 0;
        QTest::newRow("negative number") << true << true << -1 << false << true << 0;
        // With the flag clear, the box is shown but the open transaction is left alone.
        QTest::newRow("flag clear") << false << true << 3022 << false << false << 1;
        // With no transaction open, the flag is still cleared. The insert, which committed on its
        // own, stays.
        QTest::newRow("flag set, nothing open") << true << false << 3186 << false << false << 1;
    }
    void erroresGrabacionRollBack()
    {
        QFETCH(bool, bandera);
        QFETCH(bool, abierta);
        QFETCH(int, numero);
        QFETCH(bool, deshecha);
        if (abierta) PDb_Base->beginTrans();
        // The insert joins the transaction when one is open, so filas("0950") tells whether the
        // roll-back happened.
        PDb_Base->execute("INSERT INTO error (CodError, DescError) VALUES ('0950', 'en curso')");

        msgbox::Script script;
        bool bRoll = bandera;
        Errores_Grabacion(bRoll, {numero, "falla"});

        QTEST(bRoll, "banderaDespues");
        QTEST(int(script.shown().size()), "cajas");
        QCOMPARE(filas("0950"), deshecha ? 0 : 1);
        QCOMPARE(PDb_Base->transactionDepth(), abierta && !deshecha ? 1 : 0);
        // In the rows that leave a transaction open, it is closed here so the database is not left
        // mid-transaction.
        if (PDb_Base->transactionDepth() > 0) PDb_Base->rollback();
    }

    // In a save's error trap the routine reads the error being handled.
    void erroresGrabacionReadsTheTrappedDuplicate()
    {
        msgbox::Script script;
        bool bRoll = false;
        try {
            PDb_Base->beginTrans();
            bRoll = true;
            PDb_Base->execute("INSERT INTO error (CodError, DescError) VALUES ('0951', 'nueva')");
            // "0534" already exists among the host's rows, so this insert throws the duplicate,
            // and 0951 must disappear in the roll-back.
            PDb_Base->execute("INSERT INTO error (CodError, DescError) VALUES ('0534', 'repetida')");
            PDb_Base->commitTrans();
            bRoll = false;
        } catch (...) {
            Errores_Grabacion(bRoll);
        }
        // The trap clears bRoll after it rolls back.
        QVERIFY(!bRoll);
        QCOMPARE(PDb_Base->transactionDepth(), 0);
        QCOMPARE(filas("0951"), 0);
        QCOMPARE(q(unico(script).text), q(cajaER("0534").text));
    }

    void errorRoutinesOutsideATrapDoNothing()
    {
        // Neither routine has an error to read when no exception is in flight. The still-open
        // transaction and bRoll show that nothing was rolled back or shown.
        PDb_Base->beginTrans();
        msgbox::Script script;
        bool bRoll = true;
        Errores_Grabacion(bRoll);
        Errores_Archivo();
        QVERIFY(bRoll);
        QCOMPARE(PDb_Base->transactionDepth(), 1);
        QVERIFY(script.shown().empty());
        PDb_Base->rollback();
    }

    void erroresArchivo_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("texto");
        // Each file error ends with the plain advice on a line of its own, except 71, whose text
        // stands alone.
        const QString intente = "\nIntente nuevamente por favor.";
        QTest::newRow("5 invalid call")
            << 5 << "Llamada a función equivocada.\nSiga correctamente los pasos que se le indica." + intente;
        QTest::newRow("53 file not found") << 53 << "Archivo no existente." + intente;
        QTest::newRow("57 device i/o")
            << 57 << "Driver esta protegido contra escritura.\nRetire el disquete , desprotéjalo y coloquelo en el driver ." + intente;
        // Number 61 keeps a double blank where the drive part of its text is empty.
        QTest::newRow("61 disk full, empty drive part")
            << 61 << "El disquete del Driver  esta lleno.\nRetire el disquete y cámbielo por otro disquete en blanco." + intente;
        QTest::newRow("68 device unavailable")
            << 68 << "Driver  seleccionado no esta disponible.\nEsta seleccionando un driver que no existe." + intente;
        QTest::newRow("70 permission denied")
            << 70 << "El disquete  esta protegido contra escritura. \nVerifique la correcta disposición del disquete." + intente;
        QTest::newRow("71 not ready, alone") << 71 << "El disquete no esta listo.Verifique";
        QTest::newRow("76 path not found")
            << 76 << "Ruta de Directorio no encontrado en Driver:\nVerifique el correcto colocado del disquete." + intente;
        // A number without a text of its own gets the technical form with the description that was
        // passed in.
        QTest::newRow("other: technical") << 75 << "Error tecnico:  75\nfalla de acceso" + intente;
    }
    void erroresArchivo()
    {
        QFETCH(int, numero);
        // Two override cursors are pushed. The check at the end expects none to be left, so
        // Errores_Archivo has to restore them all, not just one.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        msgbox::Script script;
        Errores_Archivo({numero, "falla de acceso"});
        const msgbox::Shown caja = unico(script);
        QTEST(q(caja.text), "texto");
        QCOMPARE(caja.style, ER);
        QCOMPARE(q(caja.title), QString("Error"));
        QVERIFY(!QGuiApplication::overrideCursor());   // the normal pointer is back
    }

    void erroresArchivoNothingPending()
    {
        msgbox::Script script;
        // Number 0 means no pending error, so no box is shown.
        Errores_Archivo({0, {}});
        QVERIFY(script.shown().empty());
    }

    // File-system errors trapped by a file operation reach the box with their run-time number.
    void erroresArchivoReadsTheTrappedFileError_data()
    {
        QTest::addColumn<QString>("relativa");
        QTest::addColumn<QString>("primera");
        QTest::newRow("missing file") << "falta.txt" << "Archivo no existente.";
        QTest::newRow("missing folder") << "sin_carpeta/falta.txt" << "Ruta de Directorio no encontrado en Driver:";
    }
    void erroresArchivoReadsTheTrappedFileError()
    {
        QFETCH(QString, relativa);
        QTemporaryDir dir;
        msgbox::Script script;
        try {
            (void)std::filesystem::file_size(std::filesystem::path(dir.filePath(relativa).toStdString()));
        } catch (...) {
            // The error is read from the exception thrown by file_size. A missing file and a
            // missing folder must lead to different first lines.
            Errores_Archivo();
        }
        QTEST(q(unico(script).text).section('\n', 0, 0), "primera");
    }

    void numeroErrorArchivo_data()
    {
        QTest::addColumn<int>("errnum");
        QTest::addColumn<int>("numero");
        // Numero_Error_Archivo maps errno values onto run-time numbers. EFBIG counts as a full
        // disk (61), EROFS as a permission denial (70), and any value not listed gives 75.
        QTest::newRow("disk full") << ENOSPC << 61;
        QTest::newRow("file size limit") << EFBIG << 61;
        QTest::newRow("permission") << EACCES << 70;
        QTest::newRow("read-only") << EROFS << 70;
        QTest::newRow("i/o") << EIO << 57;
        QTest::newRow("no device") << ENODEV << 68;
        QTest::newRow("not a folder") << ENOTDIR << 76;
        QTest::newRow("exists") << EEXIST << 58;
        QTest::newRow("anything else") << EINVAL << 75;
    }
    void numeroErrorArchivo()
    {
        QFETCH(int, errnum);
        QTEST(Numero_Error_Archivo(std::error_code(errnum, std::generic_category())), "numero");
    }

    void errorActualKeepsTheEngineNumberAndText()
    {
        Error_Pendiente e;
        try {
            // A database error keeps the engine's number and text.
            throw db::DbError(3260, "bloqueado");
        } catch (...) {
            e = Error_Actual();
        }
        QCOMPARE(e.numero, 3260);
        QCOMPARE(q(e.descripcion), QString("bloqueado"));
        try {
            // Error_Ejecucion carries a run-time number that Error_Actual keeps as it is.
            throw Error_Ejecucion(71, "no listo");
        } catch (...) {
            e = Error_Actual();
        }
        QCOMPARE(e.numero, 71);
    }

    // A failed file operation reaches the boxes in Spanish: what failed, the file, the reason;
    // none of the library's English survives.
    void errorActualTellsFileErrorsInSpanish_data()
    {
        namespace fs = std::filesystem;
        // Builds a generic-category error code from an errno value.
        const auto ec = [](int n) { return std::error_code(n, std::generic_category()); };
        QTest::addColumn<std::exception_ptr>("error");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("texto");
        // The text is the operation's message with a final period, then "Archivo:" with the path,
        // then "Motivo:" with the reason in Spanish. ENOENT maps to 53.
        QTest::newRow("ours, missing file")
            << std::make_exception_ptr(fs::filesystem_error("No se pudo abrir el archivo del reporte",
                                                            fs::path("/Prueba.txt"), ec(ENOENT)))
            << 53 << "No se pudo abrir el archivo del reporte.\nArchivo: /Prueba.txt\n"
                     "Motivo: No existe el archivo o el directorio.";
        // The library's English message is replaced by a generic Spanish one, and a second path
        // appears on a "Destino:" line.
        QTest::newRow("library's own, two paths")
            << std::make_exception_ptr(fs::filesystem_error("cannot rename", fs::path("/a/x"), fs::path("/b/y"), ec(EXDEV)))
            << 75 << "No se pudo completar la operación con el archivo.\nArchivo: /a/x\nDestino: /b/y\n"
                     "Motivo: El destino está en otro sistema de archivos.";
        QTest::newRow("permission")
            << std::make_exception_ptr(fs::filesystem_error("No se pudo escribir", fs::path("/r"), ec(EACCES)))
            << 70 << "No se pudo escribir.\nArchivo: /r\nMotivo: Permiso denegado.";
        // A system_error has no path lines, so the message keeps any path written inside it.
        QTest::newRow("system error without path")
            << std::make_exception_ptr(std::system_error(ec(ENOSPC), "No se pudo abrir la tabla /t.dbf")) << 61
            << "No se pudo abrir la tabla /t.dbf.\nMotivo: No queda espacio en el dispositivo.";
        // An empty message gets the generic text. A reason without Spanish wording names the errno
        // value instead.
        QTest::newRow("reason without a text")
            << std::make_exception_ptr(std::system_error(ec(ECHILD), "")) << 75
            << "No se pudo completar la operación con el archivo.\nMotivo: Error del sistema " +
                   QString::number(ECHILD) + ".";
    }
    void errorActualTellsFileErrorsInSpanish()
    {
        QFETCH(std::exception_ptr, error);
        Error_Pendiente e;
        try {
            // Rethrowing puts the stored exception in flight so that Error_Actual can read it from
            // inside the catch.
            std::rethrow_exception(error);
        } catch (...) {
            e = Error_Actual();
        }
        QTEST(e.numero, "numero");
        QTEST(q(e.descripcion), "texto");
    }
};

// Expands to a main() that creates the application object and runs every private slot of
// TstMensajes as a test.
QTEST_MAIN(TstMensajes)
#include "tst_mensajes.moc"
