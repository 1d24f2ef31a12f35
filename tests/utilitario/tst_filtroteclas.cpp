// Key filters installed on line edits: what reaches the box for what the user types.
#include "FiltroTeclas.h"
#include "Utilitario.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Types each character as the keyboard does: the key of the letter with its text.
void type(QWidget *box, const QString &text)
{
    // Qt's letter keys use the capital's code (Qt::Key_A is 'A'), so the key is taken from the
    // upper-case character, while the text argument carries the character as typed, small or
    // accented, which is what the filter judges.
    for (QChar c : text) {
        const int key = c.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
        // Each press is followed by its release, so the box sees a complete keystroke for every
        // character.
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &release);
    }
}
} // namespace

class TestFiltroTeclas : public QObject {
    Q_OBJECT
private slots:
    void typing_data();
    void typing();
    void maximumLengthApplies();
    void typedCharacterReplacesTheSelection();
    void editingKeysAndEnterPass();
    void inputMethodTextIsFiltered();
    void otherBoxesAreNotFiltered();

private:
    // Supplies the filter functions that FiltroTeclas::instala attaches to a box.
    Utilitario u;
};

void TestFiltroTeclas::typing_data()
{
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("name: capitals, accents and ñ") << "nombre" << "josé peña" << "JOSÉ PEÑA";
    QTest::newRow("name: business punctuation") << "nombre" << "o'brien & cia. s.a.c." << "O'BRIEN & CIA. S.A.C.";
    QTest::newRow("name: refused characters dropped") << "nombre" << "a|b%c_d" << "ABCD";
    QTest::newRow("amount: digits only") << "numero" << "12a3.4-5" << "12345";
    QTest::newRow("document: letters and digits") << "documento" << "ab-12 3" << "AB123";
}

void TestFiltroTeclas::typing()
{
    QFETCH(QString, filtro);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QLineEdit box;
    // Any filtro value other than "nombre" or "numero" gets the document filter with false, which
    // in tst_utilitario converts letters and keeps digits.
    FiltroTeclas::instala(&box, filtro == "nombre" ? u.filtroNombre()
                                : filtro == "numero" ? u.filtroNumero()
                                : u.filtroDocumento(false));
    // The spy is connected after the filter is installed and before typing, so it only records
    // edits made by the typed keys.
    QSignalSpy edited(&box, &QLineEdit::textEdited);
    type(&box, typed);
    QCOMPARE(box.text(), shown);
    // The box reports the converted text as the user's edit.
    QVERIFY(!edited.isEmpty());
    // The last emission carries the whole text after the final key, so it must equal the converted
    // text, not the raw typed one.
    QCOMPARE(edited.last().at(0).toString(), shown);
}

void TestFiltroTeclas::maximumLengthApplies()
{
    QLineEdit box;
    // The box's own limit still applies: 'd' passes the filter but is refused because three
    // characters are already shown.
    box.setMaxLength(3);
    FiltroTeclas::instala(&box, u.filtroNombre());
    type(&box, "abcd");
    QCOMPARE(box.text(), QString("ABC"));
}

void TestFiltroTeclas::typedCharacterReplacesTheSelection()
{
    QLineEdit box("XYZ");
    FiltroTeclas::instala(&box, u.filtroNombre());
    // Ctrl+A selects all of "XYZ", so the converted 'Q' replaces the selection instead of being
    // appended.
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);   // shortcuts are not filtered
    type(&box, "q");
    QCOMPARE(box.text(), QString("Q"));
}

void TestFiltroTeclas::editingKeysAndEnterPass()
{
    QLineEdit box;
    FiltroTeclas::instala(&box, u.filtroNumero());
    QSignalSpy enter(&box, &QLineEdit::returnPressed);
    type(&box, "123");
    // Backspace removes the '3', Left puts the cursor between '1' and '2', and the '9' goes there,
    // giving "192"; Return must still emit returnPressed once.
    QTest::keyClick(&box, Qt::Key_Backspace);
    QCOMPARE(box.text(), QString("12"));
    QTest::keyClick(&box, Qt::Key_Left);
    type(&box, "9");
    QCOMPARE(box.text(), QString("192"));
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(enter.count(), 1);
}

void TestFiltroTeclas::inputMethodTextIsFiltered()
{
    // Accented letters typed with dead keys arrive through the input method.
    QLineEdit box;
    FiltroTeclas::instala(&box, u.filtroNombre());
    QInputMethodEvent commit;
    // The '|' in the committed text is dropped and both letters are converted, so committed text
    // goes through the same filter as typed keys.
    commit.setCommitString(QStringLiteral("ñ|á"));
    QApplication::sendEvent(&box, &commit);
    QCOMPARE(box.text(), QStringLiteral("ÑÁ"));
}

void TestFiltroTeclas::otherBoxesAreNotFiltered()
{
    QLineEdit filtered, plain;
    // Only `filtered` gets a filter, so `plain` must keep every character, including the separator
    // and small letters.
    FiltroTeclas::instala(&filtered, u.filtroNumero());
    type(&plain, "ab|1");
    QCOMPARE(plain.text(), QString("ab|1"));
}

QTEST_MAIN(TestFiltroTeclas)
#include "tst_filtroteclas.moc"
