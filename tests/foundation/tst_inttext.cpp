/*
 * Tests the integer reader in both forms: intFromText on a QString, and tryIntFromText on the same
 * text as UTF-8 bytes. Each row gives a text and the expected int. -7 is passed as the default, so
 * -7 in the table means the text was refused. Both forms must give the same result for every row.
 */
#include "foundation/IntText.h"

#include <QTest>

class TestIntText : public QObject {
    Q_OBJECT
private slots:
    void conversion_data();
    void conversion();
};

void TestIntText::conversion_data()
{
    // Only leading spaces are skipped, then one optional sign. Hex is marked by $, x, X, 0x or 0X.
    // Any other trailing character, tab, non-ASCII digit or out-of-range value refuses the whole
    // text.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");  // -7 is the default given
    QTest::newRow("decimal") << "512" << 512;
    QTest::newRow("leading blanks") << "   42" << 42;
    QTest::newRow("trailing blank refused") << "42 " << -7;
    QTest::newRow("plus sign") << "+5" << 5;
    QTest::newRow("minus sign") << "-5" << -5;
    QTest::newRow("dollar hex") << "$10" << 16;
    QTest::newRow("x hex") << "x1F" << 31;
    QTest::newRow("X hex") << "XfF" << 255;
    QTest::newRow("0x hex") << "0x10" << 16;
    QTest::newRow("0X hex") << "0X7fffffff" << 2147483647;
    QTest::newRow("negative hex") << "-$10" << -16;
    QTest::newRow("empty") << "" << -7;
    QTest::newRow("only blanks") << "   " << -7;
    QTest::newRow("only sign") << "-" << -7;
    QTest::newRow("only prefix") << "$" << -7;
    QTest::newRow("0x only") << "0x" << -7;
    QTest::newRow("trailing letters") << "12ab" << -7;
    QTest::newRow("hex digit in decimal") << "1f" << -7;
    QTest::newRow("max int") << "2147483647" << 2147483647;
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit in int.
    QTest::newRow("min int") << "-2147483648" << int(-2147483647 - 1);
    QTest::newRow("above range") << "2147483648" << -7;
    QTest::newRow("below range") << "-2147483649" << -7;
    // 0x80000000 is 2147483648, one above the largest int, so it is refused even though it fits in
    // 32 bits.
    QTest::newRow("hex above range") << "$80000000" << -7;
    QTest::newRow("huge") << "99999999999999999999999" << -7;
    QTest::newRow("leading zeros") << "000123" << 123;
    QTest::newRow("tab is not a blank") << "\t5" << -7;
    QTest::newRow("blank after sign") << "- 5" << -7;
    QTest::newRow("full-width digits") << QString::fromUtf8("\xEF\xBC\x91") << -7;
    QTest::newRow("Latin-1 superscript two") << QString::fromUtf8("\xC2\xB2") << -7;
    QTest::newRow("digit then accent") << QString::fromUtf8("5\xC3\xA9") << -7;
}

void TestIntText::conversion()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(intFromText(text, -7), expected);
    // The same text held as UTF-8 converts alike.
    int fromBytes = -7;
    const QByteArray utf8 = text.toUtf8();
    tryIntFromText(QByteArrayView(utf8), &fromBytes);
    QCOMPARE(fromBytes, expected);
}

QTEST_APPLESS_MAIN(TestIntText)
#include "tst_inttext.moc"
