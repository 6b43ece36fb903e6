/*
 * Tests ProcessImageMap::build together with the loaders and exporters around it, without widgets.
 * Rows are written in a short text form that shortRow parses. The finished map is turned back into
 * compact strings: layout gives each used byte with its users and a hex mask for partial bytes,
 * and shortFindings gives one string per finding. This lets each data row state a whole expected
 * map on one line. The guide example (table, ParGen set, and a GuideProject saved to a temporary
 * folder) feeds the tests of loading, settings taken from the parameter file, error reporting, and
 * the CSV, text and JSON exports.
 */
#include "access/AccessFile.h"
#include "access/ProcessImageExport.h"
#include "access/ProcessImageMap.h"
#include "comm/ParGenFile.h"
#include "foundation/Project.h"
#include "foundation/TextTable.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A row in short form: "[-]TYPE COUNT@POSITION[.BIT]", e.g. "HR 4@0" (an
// enabled Holding Register request of 4 registers at byte 0) or "-CS 8@8.0"
// (a disabled Coil Status request of 8 bits from bit 0 of byte 8). "END" is
// a row with a blank Slave ID, which ends its list.
AccessRow shortRow(const QString &text)
{
    AccessRow row = blankAccessRow();
    // "END" stays blank, so its Slave ID is blank too.
    if (text == QLatin1String("END"))
        return row;
    QString rest = text;
    if (rest.startsWith('-')) {
        row.enable = "N";
        rest.remove(0, 1);
    }
    // An unknown abbreviation gives an empty type, because QHash::value returns a
    // default-constructed QString.
    static const QHash<QString, QString> types = {{"HR", "Holding Register"},
                                                  {"IR", "Input Register"},
                                                  {"CS", "Coil Status"},
                                                  {"IS", "Input Status"}};
    row.slaveId = "1";
    row.type = types.value(rest.section(' ', 0, 0));
    const QString place = rest.section(' ', 1);
    row.nPoint = place.section('@', 0, 0);
    row.position = place.section('@', 1).section('.', 0, 0);
    row.bit = place.section('@', 1).section('.', 1);
    row.address = "0";
    // The mnemonic keeps the short text, so each row stays identifiable in any output that shows
    // mnemonics.
    row.mnemonic = text;
    return row;
}

QList<AccessRow> shortRows(const QStringList &texts)
{
    QList<AccessRow> rows;
    for (const QString &text : texts)
        rows.append(shortRow(text));
    return rows;
}

QString shortName(const MapUser &user)
{
    switch (user.kind) {
    case MapUserKind::DiagnosticByte: return "D";
    case MapUserKind::PollField: return "P";
    case MapUserKind::Request: break;
    }
    // user.row is zero-based, so 1 is added to match the one-based "row 1" the findings use.
    return (user.list == AccessList::Read ? "R" : "W") + QString::number(user.row + 1);
}

// The bytes of an area that are used, as "byte:user[/mask],user ...".
QString layout(const ProcessImageMap &map, ProcessArea area)
{
    QStringList bytes;
    // Walks every byte up to areaSize, so it is only called on maps with small areas.
    for (int b = 0; b < map.areaSize(area); ++b) {
        QStringList users;
        for (const ByteUse &use : map.usesOf(area, b)) {
            QString name = shortName(map.users().at(use.user));
            if (use.bits != 0xFF)
                name += '/' + QString::number(use.bits, 16).toUpper();
            users.append(name);
        }
        if (!users.isEmpty())
            bytes.append(QString::number(b) + ':' + users.join(','));
    }
    return bytes.join(' ');
}

QString areaWord(ProcessArea area)
{
    return area == ProcessArea::Input ? "input" : "output";
}

QStringList shortFindings(const ProcessImageMap &map)
{
    QStringList result;
    for (const MapFinding &f : map.findings()) {
        // Built for every finding, though only NotPlaced and NumberingShift use it.
        const QString row = (f.list == AccessList::Read ? "R" : "W") + QString::number(f.row + 1);
        switch (f.kind) {
        case FindingKind::Overlap:
            result.append(QString("overlap %1 %2-%3 %4+%5")
                              .arg(areaWord(f.area))
                              .arg(f.firstByte)
                              .arg(f.lastByte)
                              .arg(shortName(map.users().at(f.user)), shortName(map.users().at(f.other))));
            break;
        case FindingKind::PastEnd:
            result.append(QString("past-end %1 %2-%3 %4")
                              .arg(areaWord(f.area))
                              .arg(f.firstByte)
                              .arg(f.lastByte)
                              .arg(shortName(map.users().at(f.user))));
            break;
        case FindingKind::NotPlaced:
            result.append("not-placed " + row);
            break;
        case FindingKind::NumberingShift:
            // For example, "numbering R2 poll 2 shifts 2": the disabled read row 2 is poll 2, and
            // 2 enabled requests after it are numbered differently.
            result.append(QString("numbering %1 poll %2 shifts %3").arg(row).arg(f.pollNumber).arg(f.shifted));
            break;
        }
    }
    return result;
}

// The guide's worked example "line3": 32 bytes IN, 64 bytes Out, the poll
// field at byte 0; two read requests (the second disabled), one write.
AccessTable guideTable()
{
    AccessTable table;
    AccessRow temperatures = shortRow("HR 4@0");
    temperatures.address = "0";
    temperatures.pollTime = "100";
    temperatures.maxError = "3";
    temperatures.mnemonic = "Temperatures zone 1-4";
    // Slave 2 at address 16, disabled, so it takes no bytes but still counts in the table's poll
    // numbering.
    AccessRow alarms = shortRow("-CS 8@8.0");
    alarms.slaveId = "2";
    alarms.address = "16";
    alarms.pollTime = "500";
    alarms.maxError = "3";
    alarms.mnemonic = "Alarm coils (spare)";
    AccessRow setPoints = shortRow("HR 2@0");
    setPoints.address = "100";
    setPoints.pollTime = "1000";
    setPoints.onChange = "Y";
    setPoints.maxError = "3";
    setPoints.mnemonic = "Set points";
    // Two read rows and one write row give 3 polls, which is pollRequests in
    // dialogTableWithBlankRowsMatchesTheSavedOne.
    table.read = {temperatures, alarms};
    table.write = {setPoints};
    return table;
}

ParGenSet guideParameters()
{
    ParGenSet set = ParGenSet::defaults();
    set[ParGenPar::PROFINET_IP1] = "127";
    set[ParGenPar::PROFINET_IP2] = "0";
    set[ParGenPar::PROFINET_IP3] = "0";
    set[ParGenPar::PROFINET_IP4] = "1";
    // Following settingsFromParameterFile, 32 becomes the output area and 64 the input area,
    // giving 64 input and 32 output bytes.
    set[ParGenPar::MODBUS_MASTER_NB_IN] = "32";
    set[ParGenPar::MODBUS_MASTER_NB_OUT] = "64";
    set.setFlag(ParGenPar::PROFINET_ENABLE_MODBUS_POLLS, true);
    set[ParGenPar::PROFINET_MODBUS_POLLS_ADDRESS] = "0";
    return set;
}

// A project folder holding the guide's example, saved as the dialogs save it.
struct GuideProject {
    QTemporaryDir dir;
    // Members initialise in declaration order, so dir already exists when its path is used here.
    Project project = Project::fromFolder(dir.path() + "/line3");

    GuideProject()
    {
        QDir().mkpath(project.folder());
        QString error;
        // qFatal stops the whole run because a constructor cannot use QVERIFY.
        if (!writeParGenFile(project.parameterFile(), guideParameters(), &error)
            || !saveAccessFile(project.accessFile(), guideTable(), &error))
            qFatal("cannot write the example project: %s", qPrintable(error));
    }
};

}  // namespace

class TstProcessImageMap : public QObject {
    Q_OBJECT
private slots:
    void placesRequests_data();
    void placesRequests();
    void bitUsersOfASharedByte();
    void absurdAreaSizesCostNoMemory();
    void dialogTableWithBlankRowsMatchesTheSavedOne();
    void guideExampleHasExactlyItsOneOverlap();
    void settingsFromParameterFile();
    void unreadableFilesAreReported();
    void ioListOfTheGuideExample();
    void csvQuotesFieldsThatNeedIt();
    void textAndJsonCarryTheFindings();
};

void TstProcessImageMap::placesRequests_data()
{
    QTest::addColumn<QStringList>("read");
    QTest::addColumn<QStringList>("write");
    QTest::addColumn<int>("inputBytes");
    QTest::addColumn<int>("outputBytes");
    QTest::addColumn<int>("diagnostic");  // offset, -1 when off
    QTest::addColumn<int>("pollField");   // offset, -1 when off
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("findings");

    // "HR 4@0" is 4 registers of two bytes, bytes 0 to 7. The write at byte 31 takes 31 and 32, so
    // byte 32 lies past the 32-byte output area, and layout only lists byte 31.
    QTest::newRow("registers, two bytes each")
        << QStringList{"HR 4@0", "IR 1@10"} << QStringList{"HR 1@31"} << 64 << 32 << -1 << -1
        << "0:R1 1:R1 2:R1 3:R1 4:R1 5:R1 6:R1 7:R1 10:R2 11:R2" << "31:W1"
        << QStringList{"past-end output 32-32 W1"};
    QTest::newRow("bits across byte boundaries")
        << QStringList{"CS 20@3.6", "IS 1@0.7"} << QStringList{"CS 9@0.0"} << 64 << 32 << -1 << -1
        << "0:R2/80 3:R1/C0 4:R1 5:R1 6:R1/3" << "0:W1 1:W1/1" << QStringList{};
    // Masks F and F0 split byte 2 without a common bit, so no overlap is found.
    QTest::newRow("bit requests side by side in one byte")
        << QStringList{"CS 4@2.0", "IS 4@2.4"} << QStringList{} << 8 << 8 << -1 << -1
        << "2:R1/F,R2/F0" << "" << QStringList{};
    // The register covers byte 1 whole, and the coils take its bits 4 and 5 (mask 30). Only byte 1
    // overlaps.
    QTest::newRow("a bit request and a register request share a byte")
        << QStringList{} << QStringList{"HR 1@0", "CS 2@1.4"} << 8 << 8 << -1 << -1
        << "" << "0:W1 1:W1,W2/30" << QStringList{"overlap output 1-1 W1+W2"};
    // R2's bytes 2 to 5 lie within R1's 0 to 7, and the shared run is reported as one finding
    // rather than one per byte.
    QTest::newRow("registers over registers: one finding per pair")
        << QStringList{"HR 4@0", "HR 2@2", "HR 1@8"} << QStringList{} << 16 << 8 << -1 << -1
        << "0:R1 1:R1 2:R1,R2 3:R1,R2 4:R1,R2 5:R1,R2 6:R1 7:R1 8:R3 9:R3"
        << "" << QStringList{"overlap input 2-5 R1+R2"};
    // R1 takes 60 to 67. R2 takes 63.1 to 65.0 (7 + 8 + 1 bits). R3 takes 64 to 65. Only byte 63,
    // inside the area, gives an overlap; the shared bytes past the end give one past-end finding
    // per request.
    QTest::newRow("past the end of the area")
        << QStringList{"HR 4@60", "CS 16@63.1", "HR 1@64"} << QStringList{} << 64 << 8 << -1 << -1
        << "60:R1 61:R1 62:R1 63:R1,R2/FE" << ""
        << QStringList{"overlap input 63-63 R1+R2", "past-end input 64-67 R1", "past-end input 64-65 R2",
                       "past-end input 64-65 R3"};
    QTest::newRow("diagnostic byte and poll field overlapped")
        << QStringList{"HR 2@0", "END", "HR 1@8"} << QStringList{"HR 1@1", "CS 3@3.5"} << 8 << 8 << 2 << 2
        << "0:R1 1:R1 2:R1,D 3:R1" << "1:W1 2:W1,P 3:W2/E0"
        // Three polls (the row after END is no request): one byte of poll field.
        << QStringList{"overlap input 2-2 R1+D", "overlap output 2-2 W1+P"};
    // Nine read polls need 9 bits, so the field at byte 1 spans bytes 1 and 2. Byte 2 is past the
    // 2-byte output area.
    QTest::newRow("poll field past the end")
        << QStringList{"HR 1@0", "HR 1@2", "HR 1@4", "HR 1@6", "HR 1@8", "HR 1@10", "HR 1@12", "HR 1@14",
                       "HR 1@16"}
        << QStringList{} << 32 << 2 << -1 << 1 << "0:R1 1:R1 2:R2 3:R2 4:R3 5:R3 6:R4 7:R4 8:R5 9:R5 10:R6 "
                                                    "11:R6 12:R7 13:R7 14:R8 15:R8 16:R9 17:R9"
        << "1:P" << QStringList{"past-end output 2-2 P"};
    // Polls count the read rows, then the write rows, disabled rows included. A shift is the
    // number of enabled requests after a disabled row: R2 has R3 and W2 after it (2), R4 has W2
    // (1), and W1, poll 5, has W2 (1).
    QTest::newRow("disabled rows are absent and shift the numbering")
        << QStringList{"HR 1@0", "-HR 1@0", "HR 1@4", "-HR 1@6"} << QStringList{"-CS 1@0.0", "HR 1@0", "-HR 1@0"}
        << 8 << 8 << -1 << -1 << "0:R1 1:R1 4:R3 5:R3" << "0:W2 1:W2"
        // The last disabled row has no enabled request after it.
        << QStringList{"numbering R2 poll 2 shifts 2", "numbering R4 poll 4 shifts 1",
                       "numbering W1 poll 5 shifts 1"};
    // END closes the read list after one row, so the disabled write row W1 is poll 2, and W2 after
    // it shifts by 1.
    QTest::newRow("write polls follow the read requests, not the rows past the read list's end")
        << QStringList{"HR 1@0", "END", "HR 1@2"} << QStringList{"-HR 1@0", "HR 1@2"} << 8 << 8 << -1 << -1
        << "0:R1 1:R1" << "2:W2 3:W2" << QStringList{"numbering W1 poll 2 shifts 1"};
    // In turn: a non-numeric position, bit 8, a bit type without a start bit, and a count of 0.
    // The disabled last row is skipped, so no finding names it.
    QTest::newRow("rows with no valid place")
        << QStringList{"HR 1@x", "CS 1@0.8", "CS 1@0", "HR 0@0", "-HR 1@y"} << QStringList{} << 8 << 8 << -1 << -1
        << "" << "" << QStringList{"not-placed R1", "not-placed R2", "not-placed R3", "not-placed R4"};
    QTest::newRow("empty areas") << QStringList{} << QStringList{} << 64 << 32 << -1 << 0 << "" << ""
                                 << QStringList{};
    // The write list opens with END and so holds no rows. The diagnostic byte at input 63 is the
    // only use.
    QTest::newRow("empty areas with the diagnostic byte")
        << QStringList{} << QStringList{"END", "HR 1@0"} << 64 << 32 << 63 << 0 << "63:D" << "" << QStringList{};
}

void TstProcessImageMap::placesRequests()
{
    QFETCH(QStringList, read);
    QFETCH(QStringList, write);
    QFETCH(int, inputBytes);
    QFETCH(int, outputBytes);
    QFETCH(int, diagnostic);
    QFETCH(int, pollField);

    AccessTable table;
    table.read = shortRows(read);
    table.write = shortRows(write);
    ProcessImageSettings settings;
    settings.sizes = AreaSizes{inputBytes, outputBytes};
    // A negative offset leaves the optional empty, which switches that byte off.
    if (diagnostic >= 0)
        settings.diagnosticByte = diagnostic;
    if (pollField >= 0)
        settings.pollFieldByte = pollField;
    const ProcessImageMap map = ProcessImageMap::build(table, settings);

    QTEST(layout(map, ProcessArea::Input), "input");
    QTEST(layout(map, ProcessArea::Output), "output");
    QTEST(shortFindings(map), "findings");
    for (ProcessArea area : {ProcessArea::Input, ProcessArea::Output}) {
        int used = 0;
        for (int b = 0; b < map.areaSize(area); ++b)
            used += map.usesOf(area, b).empty() ? 0 : 1;
        QCOMPARE(map.usedBytes(area), used);
        QCOMPARE(map.freeBytes(area), map.areaSize(area) - used);
    }
    // Every enabled row before the end of its list is found by its row;
    // disabled ones and rows past the end are not.
    for (AccessList list : {AccessList::Read, AccessList::Write}) {
        const QList<AccessRow> &rows = table.rows(list);
        for (int r = 0; r < rows.size(); ++r) {
            // A negative user means the row has no user in the map, so there is nothing to check.
            const int u = map.userOf(list, r);
            if (u < 0)
                continue;
            QVERIFY(rows.at(r).enable == "Y");
            QCOMPARE(map.users().at(u).row, r);
            QCOMPARE(map.users().at(u).list, list);
        }
    }
}

void TstProcessImageMap::bitUsersOfASharedByte()
{
    AccessTable table;
    table.write = shortRows({"HR 1@0", "CS 2@1.4"});
    const ProcessImageMap map = ProcessImageMap::build(table, ProcessImageSettings{AreaSizes{8, 8}, {}, {}, -1});
    // Bit 3 of byte 1 lies only under the register. Bit 4 lies under both the register and the
    // coils, listed in user order. sharedBits gives 0x30, and bytes 8 and -1 lie outside the area
    // and come back empty.
    QCOMPARE(map.usersOfBit(ProcessArea::Output, 1, 3), QList<int>{map.userOf(AccessList::Write, 0)});
    QCOMPARE(map.usersOfBit(ProcessArea::Output, 1, 4),
             (QList<int>{map.userOf(AccessList::Write, 0), map.userOf(AccessList::Write, 1)}));
    QCOMPARE(map.sharedBits(ProcessArea::Output, 1), quint8(0x30));
    QCOMPARE(map.sharedBits(ProcessArea::Output, 0), quint8(0));
    QVERIFY(map.usesOf(ProcessArea::Output, 8).empty());
    QVERIFY(map.usesOf(ProcessArea::Output, -1).empty());
}

void TstProcessImageMap::absurdAreaSizesCostNoMemory()
{
    // A hand-edited ParGen.xml may give any size; the map keeps bytes only
    // up to the last one a request takes.
    AccessTable table;
    // "HR 2@10" uses bytes 10 to 13 and the coils use 20.6 to 21.0, so 6 bytes are used, and bit 0
    // of byte 21 belongs to read row 2.
    table.read = shortRows({"HR 2@10", "CS 3@20.6"});
    const ProcessImageMap map =
        ProcessImageMap::build(table, ProcessImageSettings{AreaSizes{2000000000, 2000000000}, {}, {}, -1});
    QCOMPARE(map.areaSize(ProcessArea::Input), 2000000000);
    QCOMPARE(map.usedBytes(ProcessArea::Input), 6);
    QCOMPARE(map.freeBytes(ProcessArea::Input), 2000000000 - 6);
    QCOMPARE(map.usersOfBit(ProcessArea::Input, 21, 0), QList<int>{map.userOf(AccessList::Read, 1)});
    QVERIFY(map.usesOf(ProcessArea::Input, 22).empty());
    QVERIFY(map.usesOf(ProcessArea::Input, 1999999999).empty());
    QCOMPARE(map.sharedBits(ProcessArea::Input, 1999999999), quint8(0));
    QCOMPARE(map.usedBytes(ProcessArea::Output), 0);
    QVERIFY(map.findings().isEmpty());
}

void TstProcessImageMap::dialogTableWithBlankRowsMatchesTheSavedOne()
{
    // The dialog hands over all 512 rows a list; blank rows end the list,
    // and the poll field counts the rows before the end.
    AccessTable full;
    full.read = QList<AccessRow>(AccessMaxRows, blankAccessRow());
    full.write = QList<AccessRow>(AccessMaxRows, blankAccessRow());
    const AccessTable saved = guideTable();
    for (int r = 0; r < saved.read.size(); ++r)
        full.read[r] = saved.read.at(r);
    full.write[0] = saved.write.at(0);
    const ProcessImageSettings settings = ProcessImageSettings::fromParGen(guideParameters());
    const ProcessImageMap fromDialog = ProcessImageMap::build(full, settings);
    const ProcessImageMap fromFile = ProcessImageMap::build(saved, settings);
    QCOMPARE(shortFindings(fromDialog), shortFindings(fromFile));
    QCOMPARE(layout(fromDialog, ProcessArea::Output), layout(fromFile, ProcessArea::Output));
    // Two read rows and one write row make 3 polls; the trailing blank rows do not count.
    QCOMPARE(fromDialog.settings().pollRequests, 3);
}

void TstProcessImageMap::guideExampleHasExactlyItsOneOverlap()
{
    GuideProject guide;
    const Loaded<ProcessImageMap> load = loadProcessImage(guide.project);
    QVERIFY2(load.loaded(), qPrintable(load.error));
    const ProcessImageMap &map = load.value;
    QCOMPARE(map.areaSize(ProcessArea::Input), 64);
    QCOMPARE(map.areaSize(ProcessArea::Output), 32);
    // The disabled alarm request takes no input bytes, so only the temperatures' bytes 0 to 7
    // appear.
    QCOMPARE(layout(map, ProcessArea::Input), "0:R1 1:R1 2:R1 3:R1 4:R1 5:R1 6:R1 7:R1");
    QCOMPARE(layout(map, ProcessArea::Output), "0:W1,P 1:W1 2:W1 3:W1");
    // "Set points" and the poll field share byte 0; the disabled alarm
    // request numbers "Set points" 2 in the device against poll 3.
    QCOMPARE(shortFindings(map),
             (QStringList{"overlap output 0-0 W1+P", "numbering R2 poll 2 shifts 1"}));
    const MapUser &setPoints = map.users().at(map.userOf(AccessList::Write, 0));
    // pollNumber counts table order (two reads, then this write). devicePollNumber skips the
    // disabled read row, which makes it 2.
    QCOMPARE(setPoints.pollNumber, 3);
    QCOMPARE(setPoints.devicePollNumber, 2);
    QVERIFY(setPoints.overlaps);
    QCOMPARE(findingText(map, map.findings().at(0), TextTable()),
             "Modbus Write row 1 and Modbus poll field share byte 0 of the output area");
}

void TstProcessImageMap::settingsFromParameterFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ParGen.xml");
    const Loaded<ProcessImageSettings> missing = readProcessImageSettings(path);
    QVERIFY(missing.missing());
    // With no file, both areas default to 512 bytes and neither the diagnostic byte nor the poll
    // field is set.
    QCOMPARE(missing.value.sizes.inputBytes, 512);
    QCOMPARE(missing.value.sizes.outputBytes, 512);
    QVERIFY(!missing.value.diagnosticByte && !missing.value.pollFieldByte);

    ParGenSet set = guideParameters();
    set.setFlag(ParGenPar::PROFINET_ENABLE_DIAGNOSTIC, true);
    // "$10" is read as hex, giving the diagnostic byte 16 checked below.
    set[ParGenPar::PROFINET_DIAGNOSTIC_ADDRESS] = "$10";
    set[ParGenPar::PROFINET_MODBUS_POLLS_ADDRESS] = "not a number";
    set[ParGenPar::MODBUS_MASTER_NB_IN] = "";
    QString error;
    QVERIFY(writeParGenFile(path, set, &error));
    const Loaded<ProcessImageSettings> read = readProcessImageSettings(path);
    QVERIFY(read.loaded());
    QCOMPARE(read.value.sizes.inputBytes, 64);   // Number Byte Out
    QCOMPARE(read.value.sizes.outputBytes, 512);  // Number Byte IN, not an integer
    QCOMPARE(read.value.diagnosticByte, std::optional<int>(16));
    // Byte 0 is expected here even though the poll address was set to text.
    QCOMPARE(read.value.pollFieldByte, std::optional<int>(0));
}

void TstProcessImageMap::unreadableFilesAreReported()
{
    GuideProject guide;
    QFile file(guide.project.accessFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // An unclosed XML element makes the access file malformed, and the error is prefixed with its
    // path and ": ".
    file.write("<EtherNetIP_to_Modbus><Modbus_Read><row");
    file.close();
    const Loaded<ProcessImageMap> load = loadProcessImage(guide.project);
    QVERIFY(load.malformed());
    QVERIFY2(load.error.startsWith(guide.project.accessFile() + ": "), qPrintable(load.error));
    QCOMPARE(load.value.areaSize(ProcessArea::Output), 32);  // ParGen.xml was still read

    QVERIFY(QFile::remove(guide.project.accessFile()));
    QVERIFY(QFile::remove(guide.project.parameterFile()));
    // With both files gone, the load reports them missing and falls back to an empty map with
    // 512-byte areas.
    const Loaded<ProcessImageMap> empty = loadProcessImage(guide.project);
    QVERIFY(empty.missing());
    QVERIFY(empty.value.users().isEmpty());
    QCOMPARE(empty.value.areaSize(ProcessArea::Input), 512);
}

void TstProcessImageMap::ioListOfTheGuideExample()
{
    const ProcessImageMap map =
        ProcessImageMap::build(guideTable(), ProcessImageSettings::fromParGen(guideParameters()));
    // The write's finding field is quoted because it contains a ';'. The poll field row carries
    // count 3 for the three polls.
    const QByteArray expected =
        "area;byte;bit;list;row;slave;type;address;count;mnemonic;finding\n"
        "input;0;;read;1;1;Holding Register;0;4;Temperatures zone 1-4;\n"
        "output;0;;write;1;1;Holding Register;100;2;Set points;\"Modbus Write row 1 and Modbus poll field share "
        "byte 0 of the output area; the device numbers it 2, the table 3\"\n"
        "output;0;;;;;Modbus poll field;;3;;Modbus Write row 1 and Modbus poll field share byte 0 of the output "
        "area\n";
    QCOMPARE(ioListCsv(map, TextTable()), expected);
}

void TstProcessImageMap::csvQuotesFieldsThatNeedIt()
{
    AccessTable table;
    table.read = shortRows({"CS 3@1.2"});
    // Both the quotes and the ';' force quoting, with inner quotes doubled. The spaced lowercase
    // type is still taken as a bit type and is written out verbatim.
    table.read[0].mnemonic = "Pump \"A\"; north";
    table.read[0].type = " coil status ";  // still a bit type
    // A non-numeric position leaves this row unplaced, so its CSV line has empty byte and bit
    // fields and only the finding text.
    table.read.append(shortRow("HR 1@q"));
    const ProcessImageMap map = ProcessImageMap::build(table, ProcessImageSettings{AreaSizes{4, 4}, {}, {}, -1});
    const QList<QByteArray> lines = ioListCsv(map, TextTable()).split('\n');
    QCOMPARE(lines.value(1), "input;1;2;read;1;1; coil status ;0;3;\"Pump \"\"A\"\"; north\";");
    QCOMPARE(lines.value(2), "input;;;read;2;;;;;;Modbus Read row 2 has no valid Position, NPoint or Start Bit "
                             "and is not placed");
}

void TstProcessImageMap::textAndJsonCarryTheFindings()
{
    const ProcessImageMap map =
        ProcessImageMap::build(guideTable(), ProcessImageSettings::fromParGen(guideParameters()));
    const TextTable texts;
    const QStringList lines = mapText(map, texts).split('\n');
    QCOMPARE(lines.value(0), "Input area: 8 bytes used, 56 free of 64");
    QVERIFY2(lines.value(1).startsWith("  bytes 0 to 7 "), qPrintable(lines.value(1)));
    QCOMPARE(lines.value(2), "Output area: 4 bytes used, 28 free of 32");
    QVERIFY2(lines.value(3).startsWith("! bytes 0 to 3 ") && lines.value(3).contains("\"Set points\""),
             qPrintable(lines.value(3)));
    // The line at index 4 is left unchecked, and the totals line of findings follows it.
    QCOMPARE(lines.value(5), "Findings: 2");
    QCOMPARE(lines.value(6), "! Modbus Write row 1 and Modbus poll field share byte 0 of the output area");

    const QJsonObject root = QJsonDocument::fromJson(mapJson(map, texts)).object();
    const QJsonArray areas = root.value("areas").toArray();
    QCOMPARE(areas.size(), 2);
    QCOMPARE(areas.at(1).toObject().value("used").toInt(), 4);
    // The output area lists two entries, the "Set points" write and the poll field; row and
    // devicePoll are one-based (1 and 2).
    const QJsonArray output = areas.at(1).toObject().value("entries").toArray();
    QCOMPARE(output.size(), 2);
    QCOMPARE(output.at(0).toObject().value("row").toInt(), 1);
    QCOMPARE(output.at(0).toObject().value("devicePoll").toInt(), 2);
    QCOMPARE(output.at(1).toObject().value("kind").toString(), "poll-field");
    const QJsonArray findings = root.value("findings").toArray();
    QCOMPARE(findings.size(), 2);
    QCOMPARE(findings.at(0).toObject().value("kind").toString(), "overlap");
    QCOMPARE(findings.at(1).toObject().value("kind").toString(), "numbering");
    QCOMPARE(findings.at(1).toObject().value("row").toInt(), 2);
}

// A QCoreApplication is enough here, since no widgets are built.
QTEST_GUILESS_MAIN(TstProcessImageMap)
#include "tst_processimagemap.moc"
