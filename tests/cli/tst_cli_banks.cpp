// qx7240-cli dump and diff as a process: exit codes, the text form, and the
// JSON form read back and held against the text form.

#include "cli/CliProcess.h"
#include "image/ProjectFixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using CliProcess::lines;
using CliProcess::Run;

namespace {

// Every golden path is rooted at the folder named by the QX_TEST_SOURCE_DIR environment variable,
// so these tests find their data only when that variable names the source tree.
QString goldenFolder(const QString &name)
{
    return qEnvironmentVariable("QX_TEST_SOURCE_DIR") + QStringLiteral("/image/data/") + name;
}

// The expected folder holds the banks compiled from the golden project, so the CLI can read them
// directly without compiling anything.
QString goldenBin(const QString &name)
{
    return goldenFolder(name) + QStringLiteral("/expected");
}

// The --json switch goes after every positional argument, so a test can run the same argument list
// in both forms and compare the results.
Run cli(const QStringList &args, bool json = false)
{
    return CliProcess::run(json ? args + QStringList{QStringLiteral("--json")} : args);
}

// A parse error only prints a warning. The null document then yields an empty object, so later
// lookups return undefined values and the comparisons fail instead of crashing.
QJsonObject jsonOf(const Run &run)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
    if (error.error != QJsonParseError::NoError)
        qWarning("not JSON: %s", qPrintable(error.errorString()));
    return document.object();
}

// Succeeds only when the file opens and every byte is written; a short write counts as failure.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A project holding the golden full project's files and banks, with the
// given edit applied to its bin folder.
enum class BinState { Golden, BankChecksumWrong, BankTwoShort, Bank2Missing, Bank2IsFolder, Empty };

// Project files are copied first in every state, so Empty leaves a project with no banks at all.
// Every other state writes each of the three golden banks with at most one edit applied.
void makeProject(const ProjectFixture &project, BinState state)
{
    QVERIFY(project.copyProjectFiles(goldenFolder(QStringLiteral("full"))));
    if (state == BinState::Empty)
        return;
    for (const char *name : {"bank.bin", "bank1.bin", "bank2.bin"}) {
        QByteArray bytes = fileBytes(goldenBin(QStringLiteral("full")) + QLatin1Char('/') + QLatin1String(name));
        const QString path = project.binPath() + QLatin1Char('/') + QLatin1String(name);
        if (QByteArray(name) == "bank.bin" && state == BinState::BankChecksumWrong)
            bytes[2046] = 1;
        if (QByteArray(name) == "bank2.bin") {
            // Bank2Missing leaves nothing at the path, while Bank2IsFolder leaves a directory
            // there; the two rows expect different error messages.
            if (state == BinState::Bank2Missing)
                continue;
            if (state == BinState::Bank2IsFolder) {
                QVERIFY(QDir().mkdir(path));
                continue;
            }
            // Dropping the last 32 bytes is the row called "a record short": the CLI then counts 6
            // requests in bank2.bin against the 7 in bank.bin's table.
            if (state == BinState::BankTwoShort)
                bytes.chop(32);
        }
        QVERIFY(writeFile(path, bytes));
    }
}

}  // namespace

// The enum must be declared as a metatype before addColumn<BinState> and QFETCH can carry it in
// data rows.
Q_DECLARE_METATYPE(BinState)

class TstCliBanks : public QObject {
    Q_OBJECT

private slots:
    void dumpExitCodes_data();
    void dumpExitCodes();
    void dumpGoldenBanks();
    void dumpJsonMatchesText_data();
    void dumpJsonMatchesText();
    void diffExitCodes_data();
    void diffExitCodes();
    void diffNamesChangedFields();
};

// Exit code 0 means a clean dump, 1 means inconsistencies were found, and 3 means the input could
// not be read. For 3 the message is matched as a substring, because stderr also holds the
// fixture's temporary path.
void TstCliBanks::dumpExitCodes_data()
{
    QTest::addColumn<BinState>("state");
    QTest::addColumn<bool>("viaProject");  // the project folder rather than its bin folder
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");  // on stdout for 0 and 1, on stderr for 3
    QTest::newRow("golden set") << BinState::Golden << false << 0 << QStringLiteral("No inconsistencies.");
    QTest::newRow("golden set of a project") << BinState::Golden << true << 0 << QStringLiteral("No inconsistencies.");
    QTest::newRow("wrong checksum") << BinState::BankChecksumWrong << true << 1
                                    << QStringLiteral("  bank.bin checksum: stored 0x00010e54, but the bytes before it sum to 0x00000e54");
    QTest::newRow("bank2.bin a record short") << BinState::BankTwoShort << false << 1
                                              << QStringLiteral("  bank.bin: its table holds 7 requests, bank2.bin holds 6");
    QTest::newRow("bank2.bin missing") << BinState::Bank2Missing << false << 3
                                       << QStringLiteral("/bank2.bin: there is no such file");
    QTest::newRow("bank2.bin a folder") << BinState::Bank2IsFolder << true << 3
                                        << QStringLiteral("/bank2.bin: it is a folder, not a file");
    QTest::newRow("nothing compiled") << BinState::Empty << true << 3
                                      << QStringLiteral("/bank.bin: there is no such file");
}

// For 0 and 1 the message must equal a whole stdout line, with leading spaces kept.
void TstCliBanks::dumpExitCodes()
{
    QFETCH(BinState, state);
    QFETCH(bool, viaProject);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    ProjectFixture project;
    makeProject(project, state);
    // viaProject checks that a project folder is accepted in place of its bin folder.
    const Run run = cli({QStringLiteral("dump"), viaProject ? project.path() : project.binPath()});
    QCOMPARE(run.exitCode, exitCode);
    if (exitCode == 3) {
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.startsWith(QStringLiteral("qx7240-cli: ")), qPrintable(run.err));
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
    } else {
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        QVERIFY2(lines(run.outText()).contains(message), qPrintable(run.outText()));
    }
}

// Each line is matched verbatim, column padding included, so any change to the text layout's
// widths breaks this test.
void TstCliBanks::dumpGoldenBanks()
{
    const Run run = cli({QStringLiteral("dump"), goldenBin(QStringLiteral("full"))});
    QCOMPARE(run.exitCode, 0);
    const QStringList out = lines(run.outText());
    for (const char *line :
         {"  bank.bin     2272 bytes: parameter block and 7 requests",
          "  network.ipAddress           10.20.30.40               10.20.30.40",
          "  serial.baudRate             19200                     19200",
          "  areas.diagnosticOffset      63                        63",
          "  checksum                    0x00000e54                0x000010b8",
          "     2  read         2   1       16     20      3        20    6  -                        250           5",
          "     5  write        1  16       40      1      2         0    -  onChange                   0           3"})
        QVERIFY2(out.contains(QString::fromLatin1(line)), line);
}

// The JSON form holds what the text form shows: the fields, the records
// and every inconsistency with the same words.
void TstCliBanks::dumpJsonMatchesText_data()
{
    QTest::addColumn<BinState>("state");
    QTest::newRow("golden") << BinState::Golden;
    QTest::newRow("wrong checksum") << BinState::BankChecksumWrong;
    QTest::newRow("short bank2.bin") << BinState::BankTwoShort;
}

// Both runs read the same bin folder. The JSON "consistent" flag must be true exactly when the
// text form exits with 0.
void TstCliBanks::dumpJsonMatchesText()
{
    QFETCH(BinState, state);
    ProjectFixture project;
    makeProject(project, state);
    const QStringList args = {QStringLiteral("dump"), project.binPath()};
    const Run text = cli(args);
    const Run json = cli(args, true);
    QCOMPARE(json.exitCode, text.exitCode);
    const QJsonObject result = jsonOf(json);
    QCOMPARE(result.value(QStringLiteral("consistent")).toBool(), text.exitCode == 0);

    // Only lines after the "Inconsistencies" heading are collected: inIssues is updated after the
    // check, so the heading itself is excluded. The golden row has no heading, so both lists stay
    // empty.
    QStringList textIssues;
    bool inIssues = false;
    for (const QString &line : lines(text.outText())) {
        if (inIssues)
            textIssues.append(line.trimmed());
        inIssues = inIssues || line.startsWith(QStringLiteral("Inconsistencies"));
    }
    // Each text line is rebuilt from the JSON parts. For example, file "bank.bin", field
    // "checksum" and message "stored 0x00010e54, …" give "bank.bin checksum: stored 0x00010e54,
    // …", the trimmed text line. When field is empty, the space is left out.
    QStringList jsonIssues;
    for (const QJsonValue &value : result.value(QStringLiteral("inconsistencies")).toArray()) {
        const QJsonObject issue = value.toObject();
        const QString field = issue.value(QStringLiteral("field")).toString();
        jsonIssues.append(issue.value(QStringLiteral("file")).toString() + (field.isEmpty() ? QString() : QLatin1Char(' ') + field)
                          + QStringLiteral(": ") + issue.value(QStringLiteral("message")).toString());
    }
    QCOMPARE(jsonIssues, textIssues);

    // The same parameter and request values are expected in every row, including the edited ones.
    const QJsonObject bank = result.value(QStringLiteral("bank")).toObject();
    QCOMPARE(bank.value(QStringLiteral("serial")).toObject().value(QStringLiteral("baudRate")), QJsonValue(19200));
    QCOMPARE(bank.value(QStringLiteral("network")).toObject().value(QStringLiteral("stationName")),
             QJsonValue(QStringLiteral("line3-gateway")));
    QCOMPARE(bank.value(QStringLiteral("areas")).toObject().value(QStringLiteral("diagnosticOffset")), QJsonValue(63));
    const QJsonArray requests = result.value(QStringLiteral("requests")).toArray();
    // The request count in the JSON form must match the count in the text form's heading, which
    // ties the two forms together even for the short bank2.bin.
    QVERIFY2(text.outText().contains(QStringLiteral("Requests of bank2.bin (%1)").arg(requests.size())),
             qPrintable(text.outText()));
    const QJsonObject second = requests.at(1).toObject();
    QCOMPARE(second.value(QStringLiteral("functionCode")), QJsonValue(1));
    QCOMPARE(second.value(QStringLiteral("bit")), QJsonValue(6));
    QCOMPARE(second.value(QStringLiteral("swap")), QJsonValue(false));
    QCOMPARE(result.value(QStringLiteral("files")).toObject().value(QStringLiteral("bank.bin")).toObject().value(QStringLiteral("size")),
             QJsonValue(2272));
}

// The names in before and after are resolved to folders by the lambda in diffExitCodes; "changed
// project" is also a valid name. Exit code 1 means the two sides differ.
void TstCliBanks::diffExitCodes_data()
{
    QTest::addColumn<QString>("before");  // "golden", "project", "broken project", "missing"
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("golden banks against their project") << "golden" << "project" << 0;
    QTest::newRow("project against itself") << "project" << "project" << 0;
    QTest::newRow("golden banks against a changed project") << "golden" << "changed project" << 1;
    QTest::newRow("a project that does not compile") << "golden" << "broken project" << 3;
    QTest::newRow("a folder that does not exist") << "missing" << "golden" << 3;
}

void TstCliBanks::diffExitCodes()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, exitCode);
    // Both fixtures are built for every row. changed has one baud-rate setting rewritten, and
    // broken has unparsable XML, so compiling it fails with code 3.
    ProjectFixture changed;
    QVERIFY(changed.copyProjectFiles(goldenFolder(QStringLiteral("full"))));
    changed.writeParGen(parGenDocument({{"MODBUS_MASTER_BAUDRATE", "3"}}));
    ProjectFixture broken;
    broken.writeParGen(QStringLiteral("<Par_Gen><unclosed></Par_Gen>"));
    // Any name not matched here, such as "missing", maps to a folder under changed that is never
    // created.
    const auto path = [&](const QString &which) {
        if (which == QLatin1String("golden"))
            return goldenBin(QStringLiteral("full"));
        if (which == QLatin1String("project"))
            return goldenFolder(QStringLiteral("full"));
        if (which == QLatin1String("changed project"))
            return changed.path();
        if (which == QLatin1String("broken project"))
            return broken.path();
        return changed.path() + QStringLiteral("/nowhere");
    };
    // Every row runs in both forms. For code 3 only the empty stdout and the error prefix are
    // checked. Otherwise the text form prints nothing exactly when the sides are equal, and the
    // JSON form reports it in "equal".
    for (bool json : {false, true}) {
        const Run run = cli({QStringLiteral("diff"), path(before), path(after)}, json);
        QCOMPARE(run.exitCode, exitCode);
        if (exitCode == 3) {
            QVERIFY(run.out.isEmpty());
            QVERIFY2(run.err.startsWith(QStringLiteral("qx7240-cli: ")), qPrintable(run.err));
            continue;
        }
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        if (json)
            QCOMPARE(jsonOf(run).value(QStringLiteral("equal")).toBool(), exitCode == 0);
        else
            QCOMPARE(run.out.isEmpty(), exitCode == 0);
    }
}

// Exactly the fields a change to the project touches, in the text form
// and in the JSON form alike.
void TstCliBanks::diffNamesChangedFields()
{
    // Three edits to the copied project: the IP's last part goes from 40 to 41, the poll time from
    // 250 to 300, and the entry for slave 6 is disabled. The disabled entry is why request 7
    // disappears and the request count drops from 7 to 6. If a replace finds no match, the project
    // stays unchanged and the expected lines fail.
    ProjectFixture project;
    QVERIFY(project.copyProjectFiles(goldenFolder(QStringLiteral("full"))));
    QString parGen = QString::fromUtf8(fileBytes(project.project().parameterFile()));
    parGen.replace(QStringLiteral("<PROFINET_IP4>40<"), QStringLiteral("<PROFINET_IP4>41<"));
    project.writeParGen(parGen);
    QString access = QString::fromUtf8(fileBytes(project.project().accessFile()));
    access.replace(QStringLiteral("PollTime=\"250\""), QStringLiteral("PollTime=\"300\""));
    access.replace(QStringLiteral("Enable=\"Y\" Slave_ID=\"6\""), QStringLiteral("Enable=\"N\" Slave_ID=\"6\""));
    project.writeAccess(access);

    const QStringList args = {QStringLiteral("diff"), goldenBin(QStringLiteral("full")), project.path()};
    const Run text = cli(args);
    QCOMPARE(text.exitCode, 1);
    const QStringList expected = {
        QStringLiteral("parameters.network.ipAddress: 10.20.30.40 -> 10.20.30.41"),
        QStringLiteral("parameters.requestCount: 7 -> 6"),
        QStringLiteral("request[2].pollTime: 250 ms -> 300 ms"),
        QStringLiteral("request[7]: removed: write, slave 6, function 16, address 1000, count 12, 24 bytes at 8, "
                       "poll time 750 ms, max errors 9, flags 0x04"),
    };
    // The lines must match exactly and in order, so any extra or missing change fails the test.
    QCOMPARE(lines(text.outText()), expected);

    const Run json = cli(args, true);
    QCOMPARE(json.exitCode, 1);
    // The JSON changes come in the same order as the text lines. Each path must equal the text
    // before the colon, for example "request[2].pollTime".
    const QJsonArray changes = jsonOf(json).value(QStringLiteral("changes")).toArray();
    QCOMPARE(changes.size(), expected.size());
    for (qsizetype i = 0; i < changes.size(); ++i) {
        const QJsonObject change = changes.at(i).toObject();
        QVERIFY(expected.at(i).startsWith(change.value(QStringLiteral("path")).toString() + QLatin1Char(':')));
    }
    // The after value is numeric 6, not text. The removed request keeps its whole record under
    // "before", including the address 1000 shown in the text line.
    QCOMPARE(changes.at(1).toObject().value(QStringLiteral("after")), QJsonValue(6));
    QCOMPARE(changes.at(3).toObject().value(QStringLiteral("change")), QJsonValue(QStringLiteral("removed")));
    QCOMPARE(changes.at(3).toObject().value(QStringLiteral("before")).toObject().value(QStringLiteral("address")),
             QJsonValue(1000));
}

// No GUI application is created. The moc include is needed because the Q_OBJECT class is declared
// in this source file.
QTEST_GUILESS_MAIN(TstCliBanks)
#include "tst_cli_banks.moc"
