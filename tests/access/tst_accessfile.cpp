/*
 * Tests the access-file layer end to end. AccessTable values are written with accessFileBytes or
 * saveAccessFile and read back with loadAccessBytes or loadAccessFile, and the tests compare exact
 * bytes, row counts and the AccessLoad status. Malformed, missing and oversized inputs are checked
 * for the rows kept before the fault and for the error text, which is also rendered through a
 * TextTable with and without language lines. Further cases cover area sizes from a ParGen file,
 * type classification and byte placement, poll numbering across both lists, and row insert and
 * delete within AccessMaxRows.
 */
#include "AccessTestFiles.h"
#include "access/AccessFile.h"
#include "access/AccessTable.h"
#include "access/AreaSizes.h"
#include "foundation/TextTable.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Exact bytes expected for one read row and one write row: attributes stay in a fixed order, there
// is no whitespace between elements, and a comment follows the root. The write row carries
// OnChange and Force_F16, which the read row lacks. Several malformed cases below are made from it
// by byte replacement.
const QByteArray OneRowEach =
    "<EtherNetIP_to_Modbus><Modbus_Read><row Enable=\"Y\" Slave_ID=\"1\" Type=\"Holding Register\" "
    "Address=\"0\" NPoint=\"10\" PollTime=\"1000\" MaxError=\"3\" Position=\"0\" Bit=\"\" "
    "Swap=\"N\" Swap_Word=\"\" Mnemonic=\"\"/></Modbus_Read><Modbus_Write><row Enable=\"Y\" "
    "Slave_ID=\"2\" Type=\"Coil Status\" Address=\"16\" NPoint=\"8\" PollTime=\"500\" "
    "OnChange=\"Y\" MaxError=\"3\" Position=\"0\" Bit=\"0\" Swap=\"\" Swap_Word=\"\" "
    "Force_F16=\"\" Mnemonic=\"\"/></Modbus_Write></EtherNetIP_to_Modbus>"
    "<!--SW_VERSION = 1.817-->";

}  // namespace

// Each private slot runs as a test; a slot ending in _data supplies the rows for the test of the
// same name.
class TstAccessFile : public QObject {
    Q_OBJECT
private slots:
    void writesTheExactLayout();
    void emptyListsAreEmptyElements();
    void listEndsAtBlankSlaveId();
    void roundTripsEveryField();
    void missingOptionalAttributesTakeDefaults();
    void readsRowsByPositionAndAttributesByName();
    void malformedFileStopsAtTheFault_data();
    void malformedFileStopsAtTheFault();
    void callerMayRequireFewerAttributes();
    void missingFileIsEmpty();
    void moreThan512RowsKeepsTheFirst512();
    void saveFailureKeepsTheOldFile();
    void messagesComeFromTheTextTable_data();
    void messagesComeFromTheTextTable();
    void areaSizesComeCrossedFromParGen_data();
    void areaSizesComeCrossedFromParGen();
    void typeClassesAndPlacement_data();
    void typeClassesAndPlacement();
    void pollNumbering();
    void rowShifting();
};

// Fields left unset on the write row (Swap, Swap_Word, Force_F16, Mnemonic) must still appear as
// empty attributes rather than be omitted. sampleReadRow("1") must produce exactly the read row of
// OneRowEach.
void TstAccessFile::writesTheExactLayout()
{
    AccessTable t;
    t.read.append(sampleReadRow("1"));
    AccessRow w;
    w.enable = "Y";
    w.slaveId = "2";
    w.type = "Coil Status";
    w.address = "16";
    w.nPoint = "8";
    w.pollTime = "500";
    w.onChange = "Y";
    w.maxError = "3";
    w.position = "0";
    w.bit = "0";
    t.write.append(w);
    QCOMPARE(accessFileBytes(t), OneRowEach);
}

// An empty table still writes both list elements, self-closed, and the trailing version comment.
void TstAccessFile::emptyListsAreEmptyElements()
{
    QCOMPARE(accessFileBytes(AccessTable{}),
             QByteArray("<EtherNetIP_to_Modbus><Modbus_Read/><Modbus_Write/></EtherNetIP_to_Modbus>"
                        "<!--SW_VERSION = 1.817-->"));
}

// A Slave_ID of only spaces ends the read list, so rows 3 and 4 are lost and 2 rows load. The
// write list starts with an empty Slave_ID, so it loads no rows. pollCount is 2 although one of
// the two rows is disabled.
void TstAccessFile::listEndsAtBlankSlaveId()
{
    AccessTable t;
    t.read = {sampleReadRow("1"), sampleReadRow("2"), sampleReadRow("  "), sampleReadRow("4")};
    t.write = {sampleReadRow(""), sampleReadRow("5")};
    t.read[1].enable = "N";  // disabled rows are saved too
    const AccessLoad back = loadAccessBytes(accessFileBytes(t));
    QVERIFY(back.loaded());
    QCOMPARE(back.value.table.read.size(), 2);
    QCOMPARE(back.value.table.read.at(1).enable, QString("N"));
    QCOMPARE(back.value.table.write.size(), 0);
    QCOMPARE(pollCount(back.value.table), 2);
}

// Each field gets a distinct value with leading and trailing spaces, such as " Slave_ID-0 ", so
// trimming or a swapped attribute would break the final comparison.
void TstAccessFile::roundTripsEveryField()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ModbusM_SetAccess.xml");
    AccessTable t;
    for (AccessList list : {AccessList::Read, AccessList::Write}) {
        for (int i = 0; i < 3; ++i) {
            AccessRow row;
            for (AccessField f : accessFields(list))
                row.field(f) = QStringLiteral(" %1-%2 ").arg(accessAttribute(f)).arg(i);
            t.rows(list).append(row);
        }
    }
    // XML-special characters, tab, newline, carriage return, non-ASCII text and a character
    // outside the BMP must survive escaping unchanged.
    t.read[0].mnemonic = QString::fromUtf8("\"<&>' tab\there\nline\rcr é€ 😀");
    t.read[1].swap.clear();  // an untouched flag stays empty
    // Present but empty attributes come back empty; they do not take the "N" defaults that missing
    // attributes get.
    t.write[2].forceF16.clear();
    t.write[2].onChange.clear();
    QString error;
    QVERIFY2(saveAccessFile(path, t, &error), qPrintable(error));
    const AccessLoad back = loadAccessFile(path);
    QVERIFY2(back.loaded(), qPrintable(back.error));
    QCOMPARE(back.value.table, t);

    // A lone surrogate is left out too, not turned into U+FFFD.
    t.read[2].mnemonic = QString("bell\x07 nul") + QChar(0) + QChar(0xDC00) + "end";
    QVERIFY(saveAccessFile(path, t, &error));
    const AccessLoad cleaned = loadAccessFile(path);
    QVERIFY2(cleaned.loaded(), qPrintable(cleaned.error));
    // Trace: "bell\x07 nul" loses 0x07 and becomes "bell nul", the NUL and the lone 0xDC00 are
    // dropped, and "end" follows, giving "bell nulend".
    QCOMPARE(cleaned.value.table.read.at(2).mnemonic, QString("bell nulend"));

    // A Slave ID of nothing but such characters ends the list like a blank
    // one: the file must not hold a row that the next save would drop.
    t.write[1].slaveId = QString(QChar(0x01)) + QChar(0xFFFF);
    QVERIFY(saveAccessFile(path, t, &error));
    const AccessLoad ended = loadAccessFile(path);
    QVERIFY2(ended.loaded(), qPrintable(ended.error));
    // Write row 1 now ends the list, so only write row 0 loads. Comparing the bytes with those of
    // t shows the writer also stops at that row.
    QCOMPARE(ended.value.table.write.size(), 1);
    QCOMPARE(accessFileBytes(ended.value.table), accessFileBytes(t));
}

// Enable, Swap, Swap_Word and Force_F16 are absent here, and there is no trailing comment. The
// absent attributes load as Y, N, N and N.
void TstAccessFile::missingOptionalAttributesTakeDefaults()
{
    const QByteArray old =
        "<EtherNetIP_to_Modbus><Modbus_Read><row Slave_ID=\"1\" Type=\"Input Register\" "
        "Address=\"0\" NPoint=\"1\" PollTime=\"100\" MaxError=\"0\" Position=\"0\" Bit=\"\" "
        "Mnemonic=\"m\"/></Modbus_Read><Modbus_Write><row Slave_ID=\"2\" Type=\"Coil Status\" "
        "Address=\"1\" NPoint=\"1\" PollTime=\"0\" OnChange=\"\" MaxError=\"0\" Position=\"0\" "
        "Bit=\"0\" Mnemonic=\"\"/></Modbus_Write></EtherNetIP_to_Modbus>";
    const AccessLoad load = loadAccessBytes(old);
    QVERIFY2(load.loaded(), qPrintable(load.error));
    const AccessRow &r = load.value.table.read.at(0);
    QCOMPARE(QStringList({r.enable, r.swap, r.swapWord}), QStringList({"Y", "N", "N"}));
    const AccessRow &w = load.value.table.write.at(0);
    QCOMPARE(QStringList({w.enable, w.swap, w.swapWord, w.forceF16}),
             QStringList({"Y", "N", "N", "N"}));
    QCOMPARE(w.onChange, QString());
}

// Accepted here: leading bytes before the root, a root of any name, an unknown child element,
// Modbus_Write placed before Modbus_Read, whitespace text between elements, a row element named
// other than "row", attributes in any order and an unknown attribute. Only the first Modbus_Read
// is used, since the later empty one does not clear the row.
void TstAccessFile::readsRowsByPositionAndAttributesByName()
{
    const QByteArray bytes =
        "\xEF\xBB\xBF<Other><Extra/><Modbus_Write/>\n  <Modbus_Read>\n"
        "<item Mnemonic=\"second\" Bit=\"\" Position=\"4\" MaxError=\"0\" PollTime=\"1\" "
        "NPoint=\"1\" Address=\"0\" Type=\"Coil Status\" Slave_ID=\"7\" Unknown=\"x\"/>\n"
        "</Modbus_Read><Modbus_Read/></Other>";
    const AccessLoad load = loadAccessBytes(bytes);
    QVERIFY2(load.loaded(), qPrintable(load.error));
    QCOMPARE(load.value.table.read.size(), 1);
    QCOMPARE(load.value.table.read.at(0).slaveId, QString("7"));
    QCOMPARE(load.value.table.read.at(0).position, QString("4"));
    QCOMPARE(load.value.table.read.at(0).mnemonic, QString("second"));
    QCOMPARE(load.value.table.write.size(), 0);
}

// Each case gives the rows loaded before the fault and the opening of the error text. The
// XML-parser cases are matched only up to "not well-formed XML: " because the parser's own detail
// follows.
void TstAccessFile::malformedFileStopsAtTheFault_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("readRows");
    QTest::addColumn<int>("writeRows");
    QTest::addColumn<QString>("error");

    // The second read row lacks Type, so the first read row is kept. The write count is 0, which
    // shows the write list is never reached after a fault in the read list.
    QByteArray secondLacksType = OneRowEach;
    secondLacksType.replace("</Modbus_Read>",
                            "<row Slave_ID=\"3\" Address=\"0\" NPoint=\"1\" PollTime=\"1\" "
                            "MaxError=\"0\" Position=\"0\" Bit=\"\" Mnemonic=\"\"/></Modbus_Read>");
    QTest::newRow("required attribute") << secondLacksType << 1 << 0
                                        << "row 2 of Modbus_Read lacks the attribute Type";
    QByteArray noWrite = OneRowEach;
    // replace changes both tags, so no Modbus_Write element remains, yet the read row still loads.
    noWrite.replace("Modbus_Write", "Modbus_Writes");
    QTest::newRow("no write list") << noWrite << 1 << 0 << "the element Modbus_Write is missing";
    QTest::newRow("no read list") << QByteArray("<EtherNetIP_to_Modbus><Modbus_Write/></EtherNetIP_to_Modbus>")
                                  << 0 << 0 << "the element Modbus_Read is missing";
    QByteArray comment = OneRowEach;
    comment.replace("</Modbus_Write>", "<!--note--></Modbus_Write>");
    // A comment inside a list counts as a row and is rejected, unlike the whitespace text accepted
    // above.
    QTest::newRow("comment as row") << comment << 1 << 1 << "row 2 of Modbus_Write is not an element";
    // Sixty bytes end inside the first read row, so nothing loads.
    QTest::newRow("not xml") << OneRowEach.left(60) << 0 << 0 << "it is not well-formed XML: ";
    QByteArray badEndTag = OneRowEach;
    badEndTag.replace("</Modbus_Write>", "</Modbus_Writ>");
    // The bad end tag is found only after both rows were read, so both rows are kept.
    QTest::newRow("not xml after rows") << badEndTag << 1 << 1 << "it is not well-formed XML: ";
    // An element after the root is an error, while the trailing comment in OneRowEach is not.
    QTest::newRow("garbage after the root") << OneRowEach + "<x/>" << 1 << 1 << "it is not well-formed XML: ";
    // An XML declaration before the root is rejected for the access file, though the ParGen reader
    // below accepts one.
    QTest::newRow("declaration first")
        << QByteArray("<?xml version=\"1.0\"?>") + OneRowEach << 0 << 0
        << "it does not begin with its root element";
}

// The file path must yield the same partial table as the bytes, and the user message must name
// both the path and the error.
void TstAccessFile::malformedFileStopsAtTheFault()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, readRows);
    QFETCH(int, writeRows);
    QFETCH(QString, error);
    const AccessLoad load = loadAccessBytes(bytes);
    QVERIFY(load.malformed());
    QVERIFY2(load.error.startsWith(error), qPrintable(load.error));
    QCOMPARE(load.value.table.read.size(), readRows);
    QCOMPARE(load.value.table.write.size(), writeRows);

    QTemporaryDir dir;
    const QString path = dir.filePath("ModbusM_SetAccess.xml");
    QVERIFY(writeBytes(path, bytes));
    const AccessLoad fromFile = loadAccessFile(path);
    QCOMPARE(fromFile.value.table, load.value.table);
    const QString message = accessLoadMessage(path, fromFile);
    QVERIFY(message.contains(path));
    QVERIFY(message.contains(error));
}

// QByteArray::replace removes Mnemonic from both rows. With the default required set that is
// malformed; with only SlaveId required it loads, and Mnemonic is left empty.
void TstAccessFile::callerMayRequireFewerAttributes()
{
    QByteArray noMnemonic = OneRowEach;
    noMnemonic.replace(" Mnemonic=\"\"", "");
    QVERIFY(loadAccessBytes(noMnemonic).malformed());
    const AccessLoad load = loadAccessBytes(noMnemonic, {AccessField::SlaveId});
    QVERIFY2(load.loaded(), qPrintable(load.error));
    QCOMPARE(load.value.table.read.at(0).mnemonic, QString());
}

// A missing file is its own status, not Malformed, and yields an empty table.
void TstAccessFile::missingFileIsEmpty()
{
    QTemporaryDir dir;
    const AccessLoad load = loadAccessFile(dir.filePath("none.xml"));
    QCOMPARE(load.status, LoadStatus::Missing);
    QCOMPARE(load.value.table, AccessTable{});
}

// Empty attribute values still satisfy the required-attribute check. Rows beyond 512 are dropped,
// but writeRowsInFile keeps the file's count of 600 for the truncation message.
void TstAccessFile::moreThan512RowsKeepsTheFirst512()
{
    AccessTable big;
    for (int i = 0; i < 600; ++i)
        big.write.append(sampleReadRow(QString::number(i + 1)));
    QByteArray bytes = "<EtherNetIP_to_Modbus><Modbus_Read/><Modbus_Write>";
    for (int i = 0; i < 600; ++i)
        bytes += QStringLiteral("<row Slave_ID=\"%1\" Type=\"\" Address=\"\" NPoint=\"\" PollTime=\"\" "
                                "OnChange=\"\" MaxError=\"\" Position=\"\" Bit=\"\" Mnemonic=\"\"/>")
                     .arg(i + 1)
                     .toUtf8();
    bytes += "</Modbus_Write></EtherNetIP_to_Modbus>";
    const AccessLoad load = loadAccessBytes(bytes);
    QVERIFY(load.loaded());
    QVERIFY(load.value.truncated());
    QCOMPARE(load.value.table.write.size(), 512);
    QCOMPARE(load.value.writeRowsInFile, 600);
    QCOMPARE(load.value.table.write.last().slaveId, QString("512"));
    QVERIFY(accessTruncatedMessage("f.xml", load).contains("600 write rows"));
    // the writer never stores more than a list holds
    QCOMPARE(loadAccessBytes(accessFileBytes(big)).value.writeRowsInFile, 512);
}

// The first save fails because the folder does not exist, and it must report an error.
void TstAccessFile::saveFailureKeepsTheOldFile()
{
    QTemporaryDir dir;
    QString error;
    QVERIFY(!saveAccessFile(dir.filePath("missing/ModbusM_SetAccess.xml"), AccessTable{}, &error));
    QVERIFY(!error.isEmpty());

    const QString path = dir.filePath("ModbusM_SetAccess.xml");
    QVERIFY(writeBytes(path, OneRowEach));
    // With the folder read-only, the save must fail and leave the old bytes in place. Permissions
    // are restored before any check or skip so that QTemporaryDir can remove the folder, and root
    // ignores them, hence the skip.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool saved = saveAccessFile(path, AccessTable{}, &error);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (saved)
        QSKIP("the folder stays writable (running as root)");
    QCOMPARE(fileBytes(path), OneRowEach);
}

// Language lines use "STRnnnn = text" with %n markers. In the truncated text, "T %1 %4 %3 %2"
// gives "T f.xml 512 600 3", so %1 is the path, %2 the read rows, %3 the write rows and %4 the
// limit. Keys left out, as in the third row, fall back to the built-in English.
void TstAccessFile::messagesComeFromTheTextTable_data()
{
    QTest::addColumn<QString>("language");  // language-file lines over the built-in texts
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("loadMessage");
    QTest::addColumn<QString>("truncatedMessage");
    QTest::addColumn<QString>("areaSizesMessage");
    QTest::newRow("built-in English")
        << QString() << "f.xml"
        << "Error reading f.xml: row 2 of Modbus_Read lacks the attribute Type. Reading stopped there; "
           "the rows before it were loaded."
        << "f.xml holds 3 read and 600 write rows; a list holds at most 512. Only the first 512 of each "
           "list were loaded, and saving will drop the rest."
        << "Error reading f.xml: it is not well-formed XML: bad. Both area sizes are taken as 512.";
    QTest::newRow("translated")
        << "STR1940 = A %1 %2\r\nSTR1941 = L %2 in %1\r\nSTR1942 = T %1 %4 %3 %2" << "f.xml"
        << "L row 2 of Modbus_Read lacks the attribute Type in f.xml"
        << "T f.xml 512 600 3" << "A f.xml bad";
    // The path contains %2%4, yet it comes out literally, so the arguments are filled in one pass
    // and are not substituted again.
    QTest::newRow("place markers in the path stay")
        << "STR1942 = T %1 %2 %3 %4" << "/p%2%4/f.xml"
        << "Error reading /p%2%4/f.xml: row 2 of Modbus_Read lacks the attribute Type. Reading stopped "
           "there; the rows before it were loaded."
        << "T /p%2%4/f.xml 3 600 512"
        << "Error reading /p%2%4/f.xml: it is not well-formed XML: bad. Both area sizes are taken as 512.";
}

// The load result is built by hand. readRowsInFile is 3 while the table is empty, so the messages
// depend only on the counts and the error.
void TstAccessFile::messagesComeFromTheTextTable()
{
    QFETCH(QString, language);
    QFETCH(QString, path);
    QFETCH(QString, loadMessage);
    QFETCH(QString, truncatedMessage);
    QFETCH(QString, areaSizesMessage);
    TextTable texts;
    texts.applyContent(language);
    AccessLoad load;
    load.status = LoadStatus::Malformed;
    load.error = "row 2 of Modbus_Read lacks the attribute Type";
    load.value.readRowsInFile = 3;
    load.value.writeRowsInFile = 600;
    AreaSizesLoad sizes;
    sizes.status = LoadStatus::Malformed;
    sizes.error = "bad";
    QCOMPARE(accessLoadMessage(path, load, texts), loadMessage);
    QCOMPARE(accessTruncatedMessage(path, load, texts), truncatedMessage);
    QCOMPARE(areaSizesLoadMessage(path, sizes, texts), areaSizesMessage);
    if (language.isEmpty()) {  // the forms without a table give the built-in English
        QCOMPARE(accessLoadMessage(path, load), loadMessage);
        QCOMPARE(accessTruncatedMessage(path, load), truncatedMessage);
    }
}

// The sizes are crossed: MODBUS_MASTER_NB_IN 100 becomes outputBytes, and NB_OUT "$20" is read as
// hexadecimal, 32, for inputBytes. A missing file, a missing value, or an unusable root or value
// leaves both sizes at 512 without being malformed; only non-well-formed XML is.
void TstAccessFile::areaSizesComeCrossedFromParGen_data()
{
    QTest::addColumn<QByteArray>("parGen");
    QTest::addColumn<int>("in");
    QTest::addColumn<int>("out");
    QTest::addColumn<bool>("malformed");
    QTest::newRow("no file") << QByteArray() << 512 << 512 << false;
    QTest::newRow("both") << QByteArray("<Par_Gen><MODBUS_MASTER_NB_IN>100</MODBUS_MASTER_NB_IN>"
                                        "<MODBUS_MASTER_NB_OUT>$20</MODBUS_MASTER_NB_OUT></Par_Gen>")
                          << 32 << 100 << false;
    QTest::newRow("other root, one missing, one bad")
        << QByteArray("<X><MODBUS_MASTER_NB_IN>7x</MODBUS_MASTER_NB_IN></X>") << 512 << 512 << false;
    QTest::newRow("declaration first")
        << QByteArray("<?xml version=\"1.0\"?><Par_Gen><MODBUS_MASTER_NB_IN>9</MODBUS_MASTER_NB_IN></Par_Gen>")
        << 512 << 512 << false;
    QTest::newRow("not well-formed")
        << QByteArray("<Par_Gen><MODBUS_MASTER_NB_IN>100</MODBUS_MASTER_NB_IN>") << 512 << 512 << true;
}

void TstAccessFile::areaSizesComeCrossedFromParGen()
{
    QFETCH(QByteArray, parGen);
    QFETCH(int, in);
    QFETCH(int, out);
    QFETCH(bool, malformed);
    QTemporaryDir dir;
    const QString path = dir.filePath("ParGen.xml");
    // An empty parGen row means no file is written, so the missing-file path is used.
    if (!parGen.isEmpty())
        QVERIFY(writeBytes(path, parGen));
    const AreaSizesLoad load = readAreaSizes(path);
    QCOMPARE(load.malformed(), malformed);
    QCOMPARE(load.error.isEmpty(), !malformed);
    QCOMPARE(load.value.inputBytes, in);
    QCOMPARE(load.value.outputBytes, out);
}

// limit is the largest NPoint for the type. Bit traces: position 3, bit 6, 20 bits end at bit 25,
// which is byte 3+25/8=6. Write coils: 9+(7+8-1)/8=10. Register traces: 125 registers at 262 span
// 250 bytes, ending at 511, which fits; at 263 they end at 512, which does not. Type names are
// trimmed and compared case-insensitively, and Input Status counts as a register type in the write
// list.
void TstAccessFile::typeClassesAndPlacement_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("bit");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("startBit");
    QTest::addColumn<int>("nPoint");
    QTest::addColumn<int>("expectedLastByte");
    QTest::addColumn<bool>("fits512");
    const int R = int(AccessList::Read), W = int(AccessList::Write);
    QTest::newRow("read coils spill into next bytes") << R << "Coil Status" << true << 2000 << 3 << 6 << 20 << 6 << true;
    QTest::newRow("read input status, any case") << R << "  input STATUS " << true << 2000 << 0 << 0 << 8 << 0 << true;
    QTest::newRow("read registers") << R << "Holding Register" << false << 125 << 0 << 0 << 10 << 19 << true;
    QTest::newRow("125 registers at 262") << R << "Input Register" << false << 125 << 262 << 0 << 125 << 511 << true;
    QTest::newRow("125 registers at 263") << R << "Input Register" << false << 125 << 263 << 0 << 125 << 512 << false;
    QTest::newRow("write input status is a register type") << W << "Input Status" << false << 123 << 0 << 0 << 1 << 1 << true;
    QTest::newRow("write coils") << W << "coil status" << true << 1968 << 9 << 7 << 8 << 10 << true;
    QTest::newRow("unknown type") << R << "" << false << 125 << 511 << 0 << 1 << 512 << false;
}

void TstAccessFile::typeClassesAndPlacement()
{
    QFETCH(int, list);
    QFETCH(QString, type);
    QFETCH(bool, bit);
    QFETCH(int, limit);
    QFETCH(int, position);
    QFETCH(int, startBit);
    QFETCH(int, nPoint);
    QFETCH(int, expectedLastByte);
    QFETCH(bool, fits512);
    const auto l = static_cast<AccessList>(list);
    const DataKind kind = typeKind(l, type);
    QCOMPARE(kind == DataKind::Bit, bit);
    QCOMPARE(nPointLimit(l, kind), limit);
    QCOMPARE(lastByte(kind, position, startBit, nPoint), qint64(expectedLastByte));
    QCOMPARE(fitsInArea(kind, position, startBit, nPoint, 512), fits512);
}

// Poll numbers run from 1 through the read rows and then the write rows, counting disabled rows:
// read index 2 is 3 and write index 0 is 4.
void TstAccessFile::pollNumbering()
{
    AccessTable t;
    t.read = {sampleReadRow("1"), sampleReadRow("2"), sampleReadRow("3")};
    t.read[1].enable = "N";
    t.write = {sampleReadRow("4"), sampleReadRow("5")};
    QCOMPARE(pollNumber(t, AccessList::Read, 0), 1);
    QCOMPARE(pollNumber(t, AccessList::Read, 2), 3);
    QCOMPARE(pollNumber(t, AccessList::Write, 0), 4);
    QCOMPARE(pollCount(t), 5);
}

// Insertion into a full list keeps its size at AccessMaxRows: the blank row goes to index 0 and
// the last row drops off.
void TstAccessFile::rowShifting()
{
    QList<AccessRow> rows;
    for (int i = 0; i < AccessMaxRows; ++i)
        rows.append(sampleReadRow(QString::number(i + 1)));
    insertAccessRow(rows, 0, true);
    QCOMPARE(rows.size(), AccessMaxRows);
    QCOMPARE(rows.at(0), blankAccessRow());
    QCOMPARE(rows.at(1).slaveId, QString("1"));
    QCOMPARE(rows.last().slaveId, QString("511"));  // the former last row is lost

    // Trace: after the insert the rows are [blank, 1..511]; deleting the last one leaves [blank,
    // 1..510, empty]. Deleting index 0 then gives [1..510, empty, empty], so index 509 is "510"
    // and index 510 is empty.
    deleteAccessRow(rows, AccessMaxRows - 1);
    QCOMPARE(rows.last(), AccessRow());  // Enable emptied as well
    deleteAccessRow(rows, 0);
    QCOMPARE(rows.at(0).slaveId, QString("1"));
    QCOMPARE(rows.at(509).slaveId, QString("510"));
    QCOMPARE(rows.at(510), AccessRow());
}

// Runs without a GUI application. The moc include is needed because the Q_OBJECT class is declared
// in this .cpp.
QTEST_GUILESS_MAIN(TstAccessFile)
#include "tst_accessfile.moc"
