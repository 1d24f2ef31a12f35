// A spreadsheet's "Unicode text" (UTF-16) read into the program's UTF-8, and what of it reaches a
// Windows-1252 file.
#include "Ansi.h"

#include <QtTest>

class TstAnsi : public QObject {
    Q_OBJECT

private slots:
    // Malformed UTF-16 turns into U+FFFD in the text and into "?" in Windows-1252, the same as a
    // character the code page lacks. For example, "\xAC\x20" is U+20AC, which is byte 0x80 in
    // Windows-1252.
    void deUtf16_data()
    {
        QTest::addColumn<QByteArray>("bytes");     // little-endian
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QByteArray>("ansi");      // what a Windows-1252 file receives
        QTest::newRow("plain and accented") << QByteArray("P\0e\0\xF1\0a\0|\0\r\0\n\0", 14) << QStringLiteral("Peña|\r\n")
                                            << QByteArray("Pe\xF1" "a|\r\n");
        QTest::newRow("euro sign") << QByteArray("\xAC\x20", 2) << QStringLiteral("€") << QByteArray("\x80");
        QTest::newRow("outside the code page") << QByteArray("\xA9\x03", 2) << QStringLiteral("Ω") << QByteArray("?");
        // D83D followed by DE00 forms a single code point, which takes four UTF-8 bytes and
        // becomes one "?", not two.
        QTest::newRow("a surrogate pair") << QByteArray("\x3D\xD8\x00\xDE", 4) << QString::fromUtf8("\xF0\x9F\x98\x80")
                                          << QByteArray("?");
        QTest::newRow("a lone high surrogate") << QByteArray("\x3D\xD8" "A\0", 4) << QStringLiteral("\uFFFDA")
                                               << QByteArray("?A");
        QTest::newRow("a lone low surrogate") << QByteArray("\x00\xDE", 2) << QStringLiteral("\uFFFD") << QByteArray("?");
        // "A\0" decodes to A, and the unpaired final "B" becomes U+FFFD.
        QTest::newRow("an odd last byte") << QByteArray("A\0B", 3) << QStringLiteral("A\uFFFD") << QByteArray("A?");
        QTest::newRow("nothing") << QByteArray() << QString() << QByteArray();
    }
    void deUtf16()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, texto);
        QFETCH(QByteArray, ansi);
        // false selects little-endian here; the swapped pass below uses true.
        const std::string menor = vb::De_Utf16(bytes.toStdString(), false);
        QCOMPARE(QString::fromStdString(menor), texto);
        QCOMPARE(QByteArray::fromStdString(vb::A_Ansi(menor)), ansi);
        // The same text big-endian: each pair of bytes swapped.
        QByteArray mayor = bytes;
        // The loop stops before an odd final byte and leaves it where it is, so the odd-byte row
        // expects the same text both ways.
        for (qsizetype i = 0; i + 1 < mayor.size(); i += 2) std::swap(mayor[i], mayor[i + 1]);
        QCOMPARE(QString::fromStdString(vb::De_Utf16(mayor.toStdString(), true)), texto);
    }
};

QTEST_GUILESS_MAIN(TstAnsi)
#include "tst_ansi.moc"
