/*
 * Exercises the parameter-set layer without any window: reading and writing ParGen.xml, the
 * list-position rule for enumerated settings, the request and poll counts taken from the access
 * table, and the field checks with their order. Most tests start from ParGenSet::defaults(), apply
 * changes through setWith, and push the set through writeParGenFile or parGenXmlBytes and back
 * through readParGenFile or readParGenBytes. Written files live in one QTemporaryDir that
 * initTestCase verifies. Golden data comes from the folder named by QX_TEST_SOURCE_DIR. Data
 * tables pair each change string with the expected status, counts or first failing text row.
 */
#include "foundation/TextTable.h"
#include "comm/ParGenChecks.h"
#include "comm/ParGenFile.h"
#include "comm/ParGenPolls.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

// Parameter set, file format, poll count and save checks, without windows.
class TestParGenCore : public QObject {
    Q_OBJECT
private slots:
    // Every later test writes into m_dir, so a temporary folder that could not be created stops
    // the run here instead of failing each test separately.
    void initTestCase();
    void defaultsAreTheNewProjectValues();
    void newProjectGoldenFile();
    void readingRule_data();
    void readingRule();
    void malformedFileGivesDefaultsAndMessage();
    void listPositions_data();
    void listPositions();
    void numbersAreStoredAsTyped();
    void writerNormalisesFlagsAndLists();
    void textsThatXmlCannotHoldAreDropped();
    void failedWriteKeepsOldFile();
    void modbusPolls_data();
    void modbusPolls();
    void malformedAccessTableCountsNothing();
    void checks_data();
    void checks();
    void allFailuresInOrder();

private:
    // Writes the bytes under m_dir and returns the path. A failed open or a short write ends the
    // whole run through qFatal rather than failing one row.
    QString writeFile(const QString &name, const QByteArray &bytes);
    // Holds every file these tests write. Names such as read.xml are reused across data rows,
    // which is safe only because writeFile truncates.
    QTemporaryDir m_dir;
    const TextTable m_texts;  // the built-in English texts
};

namespace {

// Applies "ELEMENT=text;ELEMENT=text" to the defaults.
ParGenSet setWith(const QString &changes)
{
    ParGenSet set = ParGenSet::defaults();
    // SkipEmptyParts lets an empty string stand for the defaults unchanged and ignores a trailing
    // ';'.
    for (const QString &change : changes.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype eq = change.indexOf(u'=');
        // An unknown element name is a typo in a test table, so the run stops instead of letting
        // the row silently test the defaults.
        const std::optional<ParGenPar> par = parGenParOf(change.left(eq));
        if (!par)
            qFatal("unknown element in test table: %s", qPrintable(change));
        // Values are stored as raw text: "PROFINET_IP1=" gives an empty text, not the default.
        // Only the first '=' splits the pair, so the value may itself contain '='.
        set[*par] = change.mid(eq + 1);
    }
    return set;
}

// Reads a fixture from comm/data under QX_TEST_SOURCE_DIR. A missing variable or file ends the run
// through qFatal.
QByteArray testData(const QString &name)
{
    QFile file(qEnvironmentVariable("QX_TEST_SOURCE_DIR") + QStringLiteral("/comm/data/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing test data %s", qPrintable(name));
    return file.readAll();
}

// Builds an access table with reads rows in Modbus_Read and writes rows in Modbus_Write. For
// example, accessFile(9, 8) gives 17 row elements. The slave IDs and the trailing version comment
// are the same in every table.
QByteArray accessFile(int reads, int writes)
{
    QByteArray xml = "<EtherNetIP_to_Modbus><Modbus_Read>";
    for (int i = 0; i < reads; ++i)
        xml += "<row Slave_ID=\"1\"/>";
    xml += "</Modbus_Read><Modbus_Write>";
    for (int i = 0; i < writes; ++i)
        xml += "<row Slave_ID=\"2\"/>";
    return xml + "</Modbus_Write></EtherNetIP_to_Modbus><!--SW_VERSION = 1.817-->";
}

}  // namespace

QString TestParGenCore::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    // Truncate ensures that a shorter file written over a longer one of the same name leaves no
    // old tail.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestParGenCore::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestParGenCore::defaultsAreTheNewProjectValues()
{
    // The folder "none" is never created, so the reader must report Missing with no error text.
    const ParGenRead read = readParGenFile(m_dir.filePath(QStringLiteral("none/ParGen.xml")));
    QCOMPARE(read.status, LoadStatus::Missing);
    QVERIFY(read.error.isEmpty());
    const ParGenSet &set = read.value;
    QCOMPARE(set, ParGenSet::defaults());
    QCOMPARE(set[ParGenPar::PROFINET_NAME_STA], QStringLiteral("devicename1"));
    // The baud rate is stored as a list position, and position 7 is the 115200 entry, as the next
    // line confirms.
    QCOMPARE(set.index(ParGenPar::MODBUS_MASTER_BAUDRATE), 7);
    QCOMPARE(parGenEntries(ParGenPar::MODBUS_MASTER_BAUDRATE).at(7), QStringLiteral("115200"));
    QCOMPARE(set.index(ParGenPar::MODBUS_MASTER_PARITY), 0);
    QVERIFY(!set.flag(ParGenPar::PROFINET_EN_GAT));
    // The new-project values must pass every check when there are no polls.
    QVERIFY(!firstParGenFailure(set, 0));
}

void TestParGenCore::newProjectGoldenFile()
{
    const QString path = m_dir.filePath(QStringLiteral("golden.xml"));
    QString error;
    // Compared byte for byte against the golden file, so any change in element order or formatting
    // by the writer fails here.
    QVERIFY(writeParGenFile(path, ParGenSet::defaults(), &error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), testData(QStringLiteral("ParGen_new_project.xml")));
}

void TestParGenCore::readingRule_data()
{
    QTest::addColumn<QByteArray>("xml");
    // Each row gives the raw file and the changes expected against the defaults, written in
    // setWith's "ELEMENT=text;ELEMENT=text" syntax.
    QTest::addColumn<QString>("expected");  // changes against the defaults

    // The root name is not checked, unknown elements are skipped, and file order does not matter.
    QTest::newRow("some elements, any order, root name free")
        << QByteArray("<Other><MODBUS_MASTER_TIMEOUT>250</MODBUS_MASTER_TIMEOUT>"
                      "<PROFINET_IP4>7</PROFINET_IP4><Unknown>1</Unknown></Other>")
        << "PROFINET_IP4=7;MODBUS_MASTER_TIMEOUT=250";
    // This row and the next expect the defaults even though the file sets PROFINET_IP4. When the
    // first node is a comment or a declaration, no values are taken, yet readingRule still expects
    // the status Loaded.
    QTest::newRow("first node a comment")
        << QByteArray("<!--x--><Par_Gen><PROFINET_IP4>7</PROFINET_IP4></Par_Gen>") << "";
    QTest::newRow("first node a declaration")
        << QByteArray("<?xml version=\"1.0\"?><Par_Gen><PROFINET_IP4>7</PROFINET_IP4></Par_Gen>")
        << "";
    // When an element is repeated, only its first occurrence is used.
    QTest::newRow("first of two counts")
        << QByteArray("<Par_Gen><PROFINET_PORT>1</PROFINET_PORT><PROFINET_PORT>2</PROFINET_PORT></Par_Gen>")
        << "PROFINET_PORT=1";
    QTest::newRow("names are case-sensitive")
        << QByteArray("<Par_Gen><profinet_port>1</profinet_port></Par_Gen>") << "";
    // An empty element overrides the default with an empty text, even for a flag and a list
    // position.
    QTest::newRow("empty elements kept as empty texts")
        << QByteArray("<Par_Gen><PROFINET_IP1/><PROFINET_EN_GAT/><MODBUS_MASTER_BAUDRATE/></Par_Gen>")
        << "PROFINET_IP1=;PROFINET_EN_GAT=;MODBUS_MASTER_BAUDRATE=";
    // An element that holds child elements is treated as absent, so PROFINET_PORT keeps its
    // default while its sibling is still read.
    QTest::newRow("element holding elements takes the default")
        << QByteArray("<Par_Gen><PROFINET_PORT><a>1</a></PROFINET_PORT><PROFINET_IP2>9</PROFINET_IP2></Par_Gen>")
        << "PROFINET_IP2=9";
    // Texts are stored verbatim, so leading blanks and the '$' hex prefix survive. Conversion
    // happens later, in index, number and the checks.
    QTest::newRow("text kept with blanks and hex")
        << QByteArray("<Par_Gen><PROFINET_IP1>  10</PROFINET_IP1><PROFINET_IP2>$10</PROFINET_IP2></Par_Gen>")
        << "PROFINET_IP1=  10;PROFINET_IP2=$10";
}

void TestParGenCore::readingRule()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, expected);
    const ParGenRead read = readParGenFile(writeFile(QStringLiteral("read.xml"), xml));
    // Loaded is expected for every row, including those whose first node prevents any value from
    // being taken.
    QCOMPARE(read.status, LoadStatus::Loaded);
    QCOMPARE(read.value, setWith(expected));
}

void TestParGenCore::malformedFileGivesDefaultsAndMessage()
{
    const ParGenRead read = readParGenFile(
        writeFile(QStringLiteral("bad.xml"), "<Par_Gen><PROFINET_IP1>7</PROFINET_IP2></Par_Gen>"));
    QVERIFY(read.malformed());
    QVERIFY2(read.error.contains(QStringLiteral("line 1")), qPrintable(read.error));
    // On a malformed file the whole set falls back to the defaults, so the PROFINET_IP1 value seen
    // before the error is discarded as well.
    QCOMPARE(read.value, ParGenSet::defaults());
}

void TestParGenCore::listPositions_data()
{
    // stored is the raw text, shown is the position index() returns, and written is what the
    // writer emits for it.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("in list") << "3" << 3 << QByteArray("3");
    QTest::newRow("last entry") << "10" << 10 << QByteArray("10");
    // Valid positions run from 0 to 10. Any number outside that range gives -1 (no entry chosen),
    // and the writer stores -1 rather than the out-of-range text.
    QTest::newRow("beyond the list") << "12" << -1 << QByteArray("-1");
    QTest::newRow("eleven") << "11" << -1 << QByteArray("-1");
    QTest::newRow("negative") << "-1" << -1 << QByteArray("-1");
    // "$A" is hex for 10, so it selects the last entry and is written back in decimal.
    QTest::newRow("hex") << "$A" << 10 << QByteArray("10");
    QTest::newRow("blanks before") << "  2" << 2 << QByteArray("2");
    // Empty or non-numeric text falls back to the default position 7, unlike an out-of-range
    // number, which gives -1.
    QTest::newRow("empty takes the default") << "" << 7 << QByteArray("7");
    QTest::newRow("text takes the default") << "fast" << 7 << QByteArray("7");
}

void TestParGenCore::listPositions()
{
    QFETCH(QString, stored);
    QFETCH(int, shown);
    QFETCH(QByteArray, written);
    ParGenSet set = ParGenSet::defaults();
    set[ParGenPar::MODBUS_MASTER_BAUDRATE] = stored;
    // With the default RS232 line only positions 9 and 10 are refused, matching the 500000 and
    // 625000 rows of the checks table.
    QCOMPARE(set.index(ParGenPar::MODBUS_MASTER_BAUDRATE), shown);
    // No entry chosen passes the RS232 baud-rate check.
    QCOMPARE(firstParGenFailure(set, 0).has_value(), shown >= 9);
    // The writer emits the numeric position whatever text was stored. For example, "  2" is
    // written as 2 and "fast" as 7.
    QVERIFY(parGenXmlBytes(set).contains("<MODBUS_MASTER_BAUDRATE>" + written + "</MODBUS_MASTER_BAUDRATE>"));
}

void TestParGenCore::numbersAreStoredAsTyped()
{
    // "$10" and "0x10" both read as 16. The station name holds '&', '<' and '>', which the writer
    // must escape for the round trip to succeed.
    const ParGenSet set = setWith(QStringLiteral("PROFINET_IP1=$10;PROFINET_IP2=0x10;PROFINET_IP3= 16;"
                                                 "PROFINET_NAME_STA=a&b<c>"));
    // Hex forms and a leading blank are accepted by the octet checks, so this set has no failures.
    QVERIFY(!firstParGenFailure(set, 0));
    QCOMPARE(set.number(ParGenPar::PROFINET_IP1, -1), 16);
    QCOMPARE(set.number(ParGenPar::PROFINET_IP2, -1), 16);
    const QString path = m_dir.filePath(QStringLiteral("typed.xml"));
    QString error;
    QVERIFY(writeParGenFile(path, set, &error));
    // The round trip compares raw texts, so the file must keep "$10" and "0x10" rather than
    // converting them to 16.
    QCOMPARE(readParGenFile(path).value, set);
}

void TestParGenCore::writerNormalisesFlagsAndLists()
{
    const ParGenSet set = setWith(QStringLiteral("PROFINET_EN_GAT=yes;MODBUS_MASTER_CLEAR_DATA=1;"
                                                 "MODBUS_MASTER_PARITY= 2"));
    const QByteArray bytes = parGenXmlBytes(set);
    // A flag is written as 1 only when its text is "1". Any other text, such as "yes", is written
    // as 0.
    QVERIFY(bytes.contains("<PROFINET_EN_GAT>0</PROFINET_EN_GAT>"));
    QVERIFY(bytes.contains("<MODBUS_MASTER_CLEAR_DATA>1</MODBUS_MASTER_CLEAR_DATA>"));
    // A list position is written as the number it parses to, so " 2" loses its blank.
    QVERIFY(bytes.contains("<MODBUS_MASTER_PARITY>2</MODBUS_MASTER_PARITY>"));
}

void TestParGenCore::textsThatXmlCannotHoldAreDropped()
{
    // A control character written raw would make the next reading fail.
    ParGenSet set = ParGenSet::defaults();
    // Expected read-back is "device\t": the control characters \x01 and \x1f and U+FFFF are
    // removed, while the tab, which XML allows, survives.
    set[ParGenPar::PROFINET_NAME_STA] = QStringLiteral("dev\x01ice\x1f") + QChar(0xFFFF) + u'\t';
    // A lone high surrogate cannot be encoded, so its only character is dropped and an empty text
    // comes back.
    set[ParGenPar::PROFINET_GAT1] = QString(QChar(0xD800));  // lone surrogate
    // readParGenBytes parses in memory, so this round trip needs no file.
    const ParGenRead read = readParGenBytes(parGenXmlBytes(set));
    QCOMPARE(read.status, LoadStatus::Loaded);
    QCOMPARE(read.value[ParGenPar::PROFINET_NAME_STA], QStringLiteral("device\t"));
    QCOMPARE(read.value[ParGenPar::PROFINET_GAT1], QString());
}

void TestParGenCore::failedWriteKeepsOldFile()
{
    // Root ignores permission bits, so the refusals are made by structure:
    // the target is a folder, or its folder is gone.
    const QString folderTarget = m_dir.filePath(QStringLiteral("is_a_folder"));
    QVERIFY(QDir().mkpath(folderTarget));
    QString error;
    QVERIFY(!writeParGenFile(folderTarget, ParGenSet::defaults(), &error));
    QVERIFY(!error.isEmpty());
    // After the refused write the path is still a folder, so nothing replaced it.
    QVERIFY(QFileInfo(folderTarget).isDir());

    error.clear();
    // The parent folder "gone" does not exist, and the writer fails with a message rather than
    // succeeding.
    QVERIFY(!writeParGenFile(m_dir.filePath(QStringLiteral("gone/ParGen.xml")), ParGenSet::defaults(), &error));
    QVERIFY(!error.isEmpty());

#ifdef Q_OS_UNIX
    // A write cut short (file size limit, like a full disk) leaves the old
    // file as it was and no stray temporary file.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ParGen.xml"));
    const QByteArray old = "<Par_Gen><PROFINET_IP1>1</PROFINET_IP1></Par_Gen>";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
    file.close();
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // A process that exceeds RLIMIT_FSIZE receives SIGXFSZ, whose default action ends it. The
    // signal is ignored so the write fails with an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 256 bytes is below the size of the defaults file, so the write is cut short, while the
    // 51-byte old file fits.
    small.rlim_cur = 256;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    error.clear();
    const bool written = writeParGenFile(path, ParGenSet::defaults(), &error);
    // The limit and the handler are restored before any QVERIFY. A failing check returns early and
    // would otherwise leave the process limited.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    QVERIFY(!written);
    QVERIFY(!error.isEmpty());
    // The same QFile object is reopened for reading after the earlier close().
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old);
    // Only ParGen.xml remains in the folder, so no temporary file from the failed write was left
    // behind.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("ParGen.xml")});
#endif
}

void TestParGenCore::modbusPolls_data()
{
    // polls is requests divided by 8 and rounded up: 1 gives 1, 8 gives 1, 17 gives 3, and 1024
    // gives 128.
    QTest::addColumn<QByteArray>("xml");  // empty: no file
    QTest::addColumn<int>("requests");
    QTest::addColumn<int>("polls");

    // An empty xml means no file is written, so the path does not exist and the status is Missing.
    QTest::newRow("no file") << QByteArray() << 0 << 0;
    QTest::newRow("empty lists") << accessFile(0, 0) << 0 << 0;
    QTest::newRow("one request") << accessFile(1, 0) << 1 << 1;
    QTest::newRow("eight") << accessFile(3, 5) << 8 << 1;
    QTest::newRow("nine read, eight write") << accessFile(9, 8) << 17 << 3;
    QTest::newRow("full lists") << accessFile(512, 512) << 1024 << 128;
    // A missing Modbus_Write list counts as zero requests, not as an error.
    QTest::newRow("write list missing")
        << QByteArray("<EtherNetIP_to_Modbus><Modbus_Read><row/><row/></Modbus_Read></EtherNetIP_to_Modbus>") << 2 << 1;
    // Every child node is counted, including the comment, but only in the first Modbus_Write list:
    // a, the comment and b give 3, and the second list's c is ignored.
    QTest::newRow("any child node counts, first list only")
        << QByteArray("<R><Modbus_Write><a/><!--c--><b/></Modbus_Write><Modbus_Write><c/></Modbus_Write></R>") << 3 << 1;
    // With a declaration as the first node no root is found, so nothing is counted, although the
    // status is still Loaded.
    QTest::newRow("declaration first: no root")
        << QByteArray("<?xml version=\"1.0\"?><R><Modbus_Read><row/></Modbus_Read></R>") << 0 << 0;
}

void TestParGenCore::modbusPolls()
{
    QFETCH(QByteArray, xml);
    QFETCH(int, requests);
    QFETCH(int, polls);
    // The no-file row uses a name that is never written, while all other rows share access.xml.
    const QString path = xml.isEmpty() ? m_dir.filePath(QStringLiteral("none.xml"))
                                       : writeFile(QStringLiteral("access.xml"), xml);
    const ModbusPollsRead read = readNumberModbusPolls(path);
    QCOMPARE(read.status, xml.isEmpty() ? LoadStatus::Missing : LoadStatus::Loaded);
    QVERIFY(read.error.isEmpty());
    QCOMPARE(read.value.requests, requests);
    QCOMPARE(read.value.polls, polls);
}

void TestParGenCore::malformedAccessTableCountsNothing()
{
    const ModbusPollsRead read = readNumberModbusPolls(
        writeFile(QStringLiteral("broken_access.xml"), "<R><Modbus_Read><row/></Modbus_Write></R>"));
    QVERIFY(read.malformed());
    QVERIFY2(read.error.contains(QStringLiteral("line 1")), qPrintable(read.error));
    QCOMPARE(read.value.requests, 0);
    QCOMPARE(read.value.polls, 0);
}

void TestParGenCore::checks_data()
{
    QTest::addColumn<QString>("changes");  // against the defaults
    QTest::addColumn<int>("polls");         // numModbusPolls
    QTest::addColumn<int>("text");          // first failing text row; 0 = passes
    QTest::addColumn<QString>("message");   // shown text, when it matters

    QTest::newRow("defaults") << "" << 0 << 0 << "";
    // Text row 152 belongs to the PROFINET_IP1 check, as the message shows.
    QTest::newRow("IP1 256") << "PROFINET_IP1=256" << 0 << 152
                             << "Error PROFINET!! IP Address 1 must be between 0 and 255";
    QTest::newRow("IP1 empty") << "PROFINET_IP1=" << 0 << 152 << "";
    // Leading blanks pass while a trailing blank, an empty text or a negative number fail. "$FF"
    // reads as 255 and passes, and "0x100" reads as 256 and fails.
    QTest::newRow("IP1 leading blanks") << "PROFINET_IP1=  12" << 0 << 0 << "";
    QTest::newRow("IP1 trailing blank") << "PROFINET_IP1=12 " << 0 << 152 << "";
    QTest::newRow("IP1 -1") << "PROFINET_IP1=-1" << 0 << 152 << "";
    QTest::newRow("IP1 $FF") << "PROFINET_IP1=$FF" << 0 << 0 << "";
    QTest::newRow("IP1 0x100") << "PROFINET_IP1=0x100" << 0 << 152 << "";
    QTest::newRow("IP4 bad") << "PROFINET_IP4=a" << 0 << 155 << "";
    QTest::newRow("SM1 bad") << "PROFINET_SM1=300" << 0 << 156 << "";
    QTest::newRow("SM4 bad") << "PROFINET_SM4=300" << 0 << 159 << "";
    // Gateway octets are checked only when PROFINET_EN_GAT is exactly "1". With the flag off, even
    // "x" and 999 pass, and "true" also leaves them unchecked.
    QTest::newRow("gateway off: any text") << "PROFINET_GAT1=x;PROFINET_GAT4=999" << 0 << 0 << "";
    QTest::newRow("gateway on: GAT1") << "PROFINET_EN_GAT=1;PROFINET_GAT1=x" << 0 << 160 << "";
    QTest::newRow("gateway on: GAT4") << "PROFINET_EN_GAT=1;PROFINET_GAT4=256" << 0 << 163
                                      << "Error PROFINET!! GATEWAY IP 4 must be between 0 and 255";
    QTest::newRow("gateway flag other than 1") << "PROFINET_EN_GAT=true;PROFINET_GAT1=x" << 0 << 0 << "";
    // The refused ports are 0, 65536, an empty text and the listed reserved values: 5000, 10000,
    // 10001, 34962, 34963 and 34964.
    for (const char *port : {"0", "5000", "10000", "10001", "34962", "34963", "34964", "65536", ""})
        QTest::addRow("port %s", port) << QStringLiteral("PROFINET_PORT=") + port << 0 << 164 << "";
    // Neighbours of reserved values, such as 4999, 34961 and 34965, pass, so each reserved value
    // is refused on its own rather than as part of a range.
    for (const char *port : {"1", "2000", "65535", "34961", "34965", "4999"})
        QTest::addRow("port %s passes", port) << QStringLiteral("PROFINET_PORT=") + port << 0 << 0 << "";
    // Positions 9 and 10 are refused only on RS232. RS485 (serial 1) and the out-of-list serial
    // position 5 accept them, and position 12, which means no entry, passes.
    QTest::newRow("RS232 500000") << "MODBUS_MASTER_BAUDRATE=9" << 0 << 967 << "";
    QTest::newRow("RS232 625000") << "MODBUS_MASTER_BAUDRATE=10" << 0 << 967 << "";
    QTest::newRow("RS232 230400") << "MODBUS_MASTER_BAUDRATE=8" << 0 << 0 << "";
    QTest::newRow("RS485 625000") << "MODBUS_MASTER_SERIAL=1;MODBUS_MASTER_BAUDRATE=10" << 0 << 0 << "";
    QTest::newRow("no line chosen, 625000") << "MODBUS_MASTER_SERIAL=5;MODBUS_MASTER_BAUDRATE=10" << 0 << 0 << "";
    QTest::newRow("baud 12 shows none") << "MODBUS_MASTER_BAUDRATE=12" << 0 << 0 << "";
    // The time-out passes up to 100000 and fails at 100001. The cyclic delay fails at 10001 and
    // accepts 0.
    QTest::newRow("time-out 100000") << "MODBUS_MASTER_TIMEOUT=100000" << 0 << 0 << "";
    QTest::newRow("time-out 100001") << "MODBUS_MASTER_TIMEOUT=100001" << 0 << 175 << "";
    QTest::newRow("cyclic 10001") << "MODBUS_MASTER_CYCLICDELAY=10001" << 0 << 176 << "";
    QTest::newRow("cyclic 0") << "MODBUS_MASTER_CYCLICDELAY=0" << 0 << 0 << "";
    QTest::newRow("IN 0") << "MODBUS_MASTER_NB_IN=0" << 0 << 166 << "";
    QTest::newRow("IN 1439") << "MODBUS_MASTER_NB_IN=1439" << 0 << 0 << "";
    QTest::newRow("OUT 1440") << "MODBUS_MASTER_NB_OUT=1440" << 0 << 167 << "";
    // The time-out failure (175) is reported before the IN failure (166), so the first failure
    // follows the order of the checks, not the text numbers.
    QTest::newRow("IN 0 and bad time-out: time-out first")
        << "MODBUS_MASTER_NB_IN=0;MODBUS_MASTER_TIMEOUT=x" << 0 << 175 << "";
    QTest::newRow("port before baud rate") << "PROFINET_PORT=0;MODBUS_MASTER_BAUDRATE=9" << 0 << 164 << "";
    // The subnet octet check runs before the port check, which runs before the baud check.
    QTest::newRow("octet before port") << "PROFINET_SM2=-5;PROFINET_PORT=0" << 0 << 157 << "";
    // The diagnostic address range is 0 to NB_OUT minus 1. With the default OUT this gives 0 to
    // 511, and with OUT 10 it gives 0 to 9.
    QTest::newRow("diagnostic 511 of 512") << "PROFINET_ENABLE_DIAGNOSTIC=1;PROFINET_DIAGNOSTIC_ADDRESS=511"
                                           << 0 << 0 << "";
    QTest::newRow("diagnostic 512 of 512")
        << "PROFINET_ENABLE_DIAGNOSTIC=1;PROFINET_DIAGNOSTIC_ADDRESS=512" << 0 << 712
        << "Error PROFINET!! Diagnosis Address must be between 0 and 511";
    QTest::newRow("diagnostic follows OUT, not IN")
        << "PROFINET_ENABLE_DIAGNOSTIC=1;MODBUS_MASTER_NB_OUT=10;MODBUS_MASTER_NB_IN=100;"
           "PROFINET_DIAGNOSTIC_ADDRESS=10" << 0 << 712
        << "Error PROFINET!! Diagnosis Address must be between 0 and 9";
    QTest::newRow("diagnostic off: any text") << "PROFINET_DIAGNOSTIC_ADDRESS=x" << 0 << 0 << "";
    // The poll address range is 0 to NB_IN minus the poll count. The default gives 512 - 3 = 509,
    // and IN 20 with 2 polls gives 18.
    QTest::newRow("polls 509 with 3 bytes") << "PROFINET_ENABLE_MODBUS_POLLS=1;PROFINET_MODBUS_POLLS_ADDRESS=509"
                                            << 3 << 0 << "";
    QTest::newRow("polls 510 with 3 bytes")
        << "PROFINET_ENABLE_MODBUS_POLLS=1;PROFINET_MODBUS_POLLS_ADDRESS=510" << 3 << 958
        << "Error PROFINET!! Modbus Polls Address must be between 0 and 509";
    QTest::newRow("polls follow IN, not OUT")
        << "PROFINET_ENABLE_MODBUS_POLLS=1;MODBUS_MASTER_NB_IN=20;MODBUS_MASTER_NB_OUT=100;"
           "PROFINET_MODBUS_POLLS_ADDRESS=19" << 2 << 958
        << "Error PROFINET!! Modbus Polls Address must be between 0 and 18";
    QTest::newRow("polls negative address") << "PROFINET_ENABLE_MODBUS_POLLS=1;PROFINET_MODBUS_POLLS_ADDRESS=-1"
                                            << 0 << 958 << "";
    // With both addresses invalid, the diagnostic failure (712) is reported before the polls
    // failure.
    QTest::newRow("diagnostic before polls")
        << "PROFINET_ENABLE_DIAGNOSTIC=1;PROFINET_DIAGNOSTIC_ADDRESS=x;"
           "PROFINET_ENABLE_MODBUS_POLLS=1;PROFINET_MODBUS_POLLS_ADDRESS=x" << 0 << 712 << "";
    // Two stop bits (position 1) refuse ODD and EVEN parity. NONE and the out-of-list position 3
    // pass.
    QTest::newRow("two stop bits, ODD") << "MODBUS_MASTER_STOPBITS=1;MODBUS_MASTER_PARITY=1" << 0 << 960 << "";
    QTest::newRow("two stop bits, EVEN") << "MODBUS_MASTER_STOPBITS=1;MODBUS_MASTER_PARITY=2" << 0 << 960 << "";
    QTest::newRow("two stop bits, NONE") << "MODBUS_MASTER_STOPBITS=1;MODBUS_MASTER_PARITY=0" << 0 << 0 << "";
    QTest::newRow("two stop bits, parity none chosen")
        << "MODBUS_MASTER_STOPBITS=1;MODBUS_MASTER_PARITY=3" << 0 << 0 << "";
    // The stop-bit check runs after the diagnostic check, so 712 is reported rather than 960.
    QTest::newRow("stop bits last") << "MODBUS_MASTER_STOPBITS=1;MODBUS_MASTER_PARITY=1;"
                                       "PROFINET_ENABLE_DIAGNOSTIC=1;PROFINET_DIAGNOSTIC_ADDRESS=-3" << 0 << 712 << "";
    // With OUT at the smallest int, computing the diagnostic bound would overflow. The row expects
    // the OUT check's 167 instead.
    QTest::newRow("extreme OUT does not overflow")
        << "MODBUS_MASTER_NB_OUT=-2147483648;PROFINET_ENABLE_DIAGNOSTIC=1" << 0 << 167 << "";
}

void TestParGenCore::checks()
{
    QFETCH(QString, changes);
    QFETCH(int, polls);
    QFETCH(int, text);
    QFETCH(QString, message);
    const std::optional<ParGenFailure> failure = firstParGenFailure(setWith(changes), polls);
    // 0 stands for no failure, so a single int column covers both passing and failing rows.
    QCOMPARE(failure ? failure->text : 0, text);
    // The message is compared only for rows that give one, since most rows only pin the text row.
    if (!message.isEmpty())
        QCOMPARE(failure->message(m_texts), message);
}

void TestParGenCore::allFailuresInOrder()
{
    // Six faults are chosen so that each is caught by a different check, including the pair of two
    // stop bits with EVEN parity.
    const ParGenSet set = setWith(QStringLiteral(
        "PROFINET_IP1=;PROFINET_PORT=5000;MODBUS_MASTER_NB_IN=0;MODBUS_MASTER_TIMEOUT=x;"
        "MODBUS_MASTER_STOPBITS=1;MODBUS_MASTER_PARITY=2;"
        "PROFINET_ENABLE_MODBUS_POLLS=1;PROFINET_MODBUS_POLLS_ADDRESS=1"));
    // ParGenCheckMode::All collects every failure instead of stopping at the first.
    const QList<ParGenFailure> all = checkParGen(set, 1, ParGenCheckMode::All);
    QList<int> texts;
    QList<int> order;
    for (const ParGenFailure &f : all) {
        texts << f.text;
        order << f.check;
    }
    QCOMPARE(texts, (QList<int>{152, 164, 175, 166, 958, 960}));
    // f.check rises through the list, while the text rows do not (175 comes before 166), so the
    // order is set by the checks.
    QCOMPARE(order, (QList<int>{1, 13, 15, 17, 20, 21}));
    QCOMPARE(all.at(4).field, ParGenPar::PROFINET_MODBUS_POLLS_ADDRESS);
    // With IN 0 and one poll, the upper bound is 0 - 1 = -1, and the message shows it unchanged.
    QCOMPARE(all.at(4).message(m_texts), QStringLiteral("Error PROFINET!! Modbus Polls Address must be between 0 and -1"));
    // The default mode returns only the first failure, which equals the head of the All list.
    QCOMPARE(checkParGen(set, 1), QList<ParGenFailure>{all.first()});
}

// A GUI-less main is enough because no widget is created here.
QTEST_GUILESS_MAIN(TestParGenCore)
#include "tst_pargen_core.moc"
