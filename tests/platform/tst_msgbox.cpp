// The message-box function answered by a test script.
#include "MsgBox.h"

#include <QtTest>

// Tests of msgbox::show while a msgbox::Script is alive, with no real dialog involved.
class TstMsgBox : public QObject {
    Q_OBJECT
private slots:
    void scriptAnswersAndRecords()
    {
        msgbox::Script script;
        // Only one answer is queued: the first box gets No, and the second, finding the queue
        // empty, gets its default OK.
        script.answer(msgbox::No);
        QCOMPARE(msgbox::show("¿Seguro?", msgbox::YesNo | msgbox::Question, " Confirmar "), int(msgbox::No));
        QCOMPARE(msgbox::show("Listo", msgbox::OkOnly | msgbox::Information, "Mensaje"), int(msgbox::OK));
        QCOMPARE(script.shown().size(), size_t(2));
        // The title is recorded exactly as passed, surrounding blanks included, and the style is
        // split back into its icon and button parts.
        QCOMPARE(script.shown()[0].title, std::string(" Confirmar "));
        QCOMPARE(script.shown()[0].icon(), int(msgbox::Question));
        QCOMPARE(script.shown()[0].buttons(), int(msgbox::YesNo));
        QCOMPARE(script.shown()[1].answer, int(msgbox::OK));
    }

    // The expected answer is the button named by the DefaultButtonN flag, else the first button of
    // the set: YesNo with DefaultButton2 gives No.
    void defaultButtons_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("answer");
        QTest::newRow("ok") << int(msgbox::OkOnly) << int(msgbox::OK);
        QTest::newRow("yes/no") << int(msgbox::YesNo) << int(msgbox::Yes);
        QTest::newRow("yes/no, second default") << int(msgbox::YesNo | msgbox::DefaultButton2) << int(msgbox::No);
        QTest::newRow("yes/no/cancel, third") << int(msgbox::YesNoCancel | msgbox::DefaultButton3) << int(msgbox::Cancel);
        QTest::newRow("ok/cancel") << int(msgbox::OkCancel | msgbox::Critical) << int(msgbox::OK);
    }
    void defaultButtons()
    {
        QFETCH(int, style);
        QFETCH(int, answer);
        QCOMPARE(msgbox::defaultAnswer(style), answer);
        msgbox::Script script;   // an empty script answers with the default
        QCOMPARE(msgbox::show("x", style, "t"), answer);
    }

    // While the inner script lives it alone records boxes; once it is destroyed, the outer one
    // records again, seeing only the later box.
    void nestedScriptsRestoreTheOuterOne()
    {
        msgbox::Script outer;
        {
            msgbox::Script inner;
            msgbox::show("inner", 0, "");
            QCOMPARE(inner.shown().size(), size_t(1));
        }
        msgbox::show("outer", 0, "");
        QCOMPARE(outer.shown().size(), size_t(1));
        QCOMPARE(outer.shown()[0].text, std::string("outer"));
    }

    void onShowSeesTheBoxBeforeItIsAnswered()
    {
        msgbox::Script script;
        std::string seen;
        // The callback gets the box's record; here it copies the text to show it was called with
        // the box that show was given.
        script.onShow([&](const msgbox::Shown &b) { seen = b.text; });
        msgbox::show("hola", 0, "");
        QCOMPARE(seen, std::string("hola"));
    }
};

QTEST_GUILESS_MAIN(TstMsgBox)
#include "tst_msgbox.moc"
