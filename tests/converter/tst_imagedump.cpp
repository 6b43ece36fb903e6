// The process images on the command line: the output-image file's two
// forms, and the dump's lines with the users of each byte.

#include "converter/ImageDump.h"

#include <QtTest>

class TestImageDump : public QObject {
    Q_OBJECT
private slots:
    void outputImageFile_data();
    void outputImageFile();
    void dumpNamesEachByte();
};

// Each row pairs raw file content with the image the reader should make of it. Content made only
// of hex pairs, with blanks, commas, line breaks and "#" comments between them, is read as hex.
// Anything else, such as an odd digit count, a "0x" prefix or plain binary, is kept byte for byte.
void TestImageDump::outputImageFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("image");

    QTest::newRow("hex pairs") << QByteArray("01 ff 7A\n") << QByteArray::fromHex("01ff7a");
    QTest::newRow("hex without blanks, commas, comment")
        << QByteArray("0102,0304 # two registers\n# all of this line\r\n05") << QByteArray::fromHex("0102030405");
    QTest::newRow("an odd number of digits is not hex") << QByteArray("123") << QByteArray("123");
    QTest::newRow("binary") << QByteArray::fromHex("00ca fe0a") << QByteArray::fromHex("00cafe0a");
    QTest::newRow("text that is not hex") << QByteArray("0x01") << QByteArray("0x01");
    // Blanks and line breaks alone count as hex text with no pairs, so they give an empty image
    // rather than the two bytes themselves.
    QTest::newRow("blank lines only") << QByteArray(" \n") << QByteArray();
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestImageDump::outputImageFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, image);
    // Comparing the blank-separated hex forms makes a failing row show which byte differs.
    QCOMPARE(outputImageFromFile(content).toHex(' '), image.toHex(' '));
}

void TestImageDump::dumpNamesEachByte()
{
    ConverterConfig config;
    config.inputBytes = 8;
    config.outputBytes = 4;
    config.diagnosticByte = 7;
    config.pollFieldByte = 0;
    // Worked layout: the register at position 1 takes bytes 1-2. The four coils at position 2 from
    // bit 6 take bits 6-7 of byte 2 and bits 0-1 of byte 3. The write register takes output bytes
    // 2-3.
    ModbusRequest registers;
    registers.slaveId = 1;
    registers.functionCode = 3;
    registers.pointCount = 1;
    registers.position = 1;
    ModbusRequest coils = registers;  // shares byte 2 with the registers
    coils.functionCode = 1;
    coils.pointCount = 4;
    coils.position = 2;
    coils.startBit = 6;
    ModbusRequest write = registers;
    write.functionCode = 6;
    write.position = 2;
    config.requests = {registers, coils, write};

    ProcessImages images{QByteArray::fromHex("00 12 34 0f 00 00 05 01"), QByteArray::fromHex("04 00 ab cd")};
    // The dump ends with a newline, so the split leaves a final empty string, matched by the last
    // expected entry.
    const QStringList lines = imageDumpText(converterImageMap(config), images).split(QLatin1Char('\n'));
    // Neighbouring free bytes that hold 0 share one line, as 4-5 do; the free bytes 0 and 6 each
    // stand alone.
    const QStringList expected{
        "input image, 8 bytes",
        "input          0  00  free",
        "input          1  12  Modbus Read row 1",
        "input          2  34  Modbus Read row 1, Modbus Read row 2",
        "input          3  0f  Modbus Read row 2",
        "input        4-5  00  free",
        "input          6  05  free",  // nothing takes it, but it is not 0
        "input          7  01  Diagnostic byte",
        "output image, 4 bytes",
        "output         0  04  Modbus poll field",
        "output         1  00  free",
        "output         2  ab  Modbus Write row 1",
        "output         3  cd  Modbus Write row 1",
        "",
    };
    QCOMPARE(lines, expected);
}

QTEST_GUILESS_MAIN(TestImageDump)
#include "tst_imagedump.moc"
