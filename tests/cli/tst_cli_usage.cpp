// qx7240-cli's command line: help, version, and every command's usage
// errors, each refused before any file is touched.

#include "CliProcess.h"

#include <QTemporaryDir>
#include <QtTest>

using CliProcess::lines;

class TstCliUsage : public QObject {
    Q_OBJECT

private slots:
    void help_data();
    void help();
    void version();
    void usageErrors_data();
    void usageErrors();
};

// Help goes to standard output with exit 0, for the program and for each
// command, however it is asked for.
void TstCliUsage::help_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("usageLine");
    // The program's own usage line, expected for both --help and -h.
    const QString program = QStringLiteral("Usage: qx7240-cli COMMAND [OPTION]... OPERAND...");
    QTest::newRow("--help") << QStringList{"--help"} << program;
    QTest::newRow("-h") << QStringList{"-h"} << program;
    QTest::newRow("--help check") << QStringList{"--help", "check"}
                                  << QStringLiteral("Usage: qx7240-cli check PROJECT_DIR [--strict] [--json]");
    QTest::newRow("compile --help") << QStringList{"compile", "--help"}
                                    << QStringLiteral("Usage: qx7240-cli compile PROJECT_DIR [--json]");
    QTest::newRow("gsdml -h") << QStringList{"gsdml", "-h"}
                              << QStringLiteral("Usage: qx7240-cli gsdml PROJECT_DIR OUT_FILE|- [--json]");
    QTest::newRow("dump --help") << QStringList{"dump", "--help"}
                                 << QStringLiteral("Usage: qx7240-cli dump BIN_DIR|PROJECT_DIR [--json]");
    QTest::newRow("diff --help") << QStringList{"diff", "--help"} << QStringLiteral("Usage: qx7240-cli diff A B [--json]");
    QTest::newRow("export-csv --help") << QStringList{"export-csv", "--help"}
                                       << QStringLiteral("Usage: qx7240-cli export-csv PROJECT_DIR read|write FILE [--json]");
    QTest::newRow("import-csv --help")
        << QStringList{"import-csv", "--help"}
        << QStringLiteral("Usage: qx7240-cli import-csv PROJECT_DIR read|write FILE [--append] [--json]");
    QTest::newRow("map --help") << QStringList{"map", "--help"}
                                << QStringLiteral("Usage: qx7240-cli map PROJECT_DIR [--format text|csv|json] [--strict] [--json]");
    QTest::newRow("probe --help") << QStringList{"probe", "--help"}
                                  << QStringLiteral("Usage: qx7240-cli probe PROJECT_DIR --serial DEVICE (--read|--write) ROW "
                                                    "[--values V,...] [--yes] [--json]");
    // Options that come before --help are accepted and the command's help is printed instead of
    // running the command.
    QTest::newRow("options before --help") << QStringList{"check", "--json", "--strict", "--help"}
                                           << QStringLiteral("Usage: qx7240-cli check PROJECT_DIR [--strict] [--json]");
}

void TstCliUsage::help()
{
    QFETCH(QStringList, args);
    QFETCH(QString, usageLine);
    const CliProcess::Run run = CliProcess::run(args);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    const QStringList out = lines(run.outText());
    QVERIFY(!out.isEmpty());
    // The first line of every help text must be the usage line for what was asked.
    QCOMPARE(out.constFirst(), usageLine);
    // Every help names the exit codes.
    for (const char *code : {"  0  success", "  1  the project failed", "  2  the command line is wrong",
                             "  3  a file could not be read or written"})
        QVERIFY2(run.outText().contains(QLatin1String(code)), code);
    // Each help text mentions --json, including the program's help.
    QVERIFY(run.outText().contains(QStringLiteral("--json")));
}

void TstCliUsage::version()
{
    const CliProcess::Run run = CliProcess::run({QStringLiteral("--version")});
    QCOMPARE(run.exitCode, 0);
    // The version goes to standard output with a trailing newline and exit 0.
    QCOMPARE(run.out, QByteArray("qx7240-cli 1.817\n"));
    QCOMPARE(run.err, QString());
}

// One line on standard error, with the program's name, the problem and where
// the help is; nothing on standard output; exit 2. The operands name no
// existing folder, so a command line that got through would fail otherwise.
void TstCliUsage::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("hint");
    // programHint is used when no valid command was recognised; hintOf names the command's own
    // help once the command is known.
    const QString programHint = QStringLiteral("(see 'qx7240-cli --help')");
    // For example hintOf("map") gives "(see 'qx7240-cli map --help')".
    const auto hintOf = [](const char *command) { return QStringLiteral("(see 'qx7240-cli %1 --help')").arg(QLatin1String(command)); };

    QTest::newRow("nothing") << QStringList{} << QStringLiteral("no command given") << programHint;
    QTest::newRow("unknown command") << QStringList{"build", "p"} << QStringLiteral("unknown command 'build'") << programHint;
    // Options are not accepted before the command name, so --json is refused at program level and
    // gets the program hint.
    QTest::newRow("option before the command") << QStringList{"--json", "check", "p"}
                                               << QStringLiteral("unknown option '--json'") << programHint;
    // The word after --help is taken as a command name; a further word after a known command is
    // refused as an extra operand.
    QTest::newRow("--help extra") << QStringList{"--help", "extra"} << QStringLiteral("unknown command 'extra'") << programHint;
    QTest::newRow("--help check extra") << QStringList{"--help", "check", "extra"}
                                        << QStringLiteral("extra operand 'extra' after --help check") << programHint;
    QTest::newRow("--version extra") << QStringList{"--version", "extra"}
                                     << QStringLiteral("extra operand 'extra' after --version") << programHint;
    QTest::newRow("--help --version") << QStringList{"--help", "--version"}
                                      << QStringLiteral("--help and --version cannot be given together") << programHint;

    QTest::newRow("compile without folder") << QStringList{"compile"}
                                            << QStringLiteral("compile: missing operand PROJECT_DIR") << hintOf("compile");
    QTest::newRow("compile two folders") << QStringList{"compile", "p", "q"}
                                         << QStringLiteral("compile: extra operand 'q'") << hintOf("compile");
    // compile takes no --strict, although check does.
    QTest::newRow("compile --strict") << QStringList{"compile", "p", "--strict"}
                                      << QStringLiteral("compile: unknown option '--strict'") << hintOf("compile");
    // --help after a command takes no operands, although options before it are allowed, as the
    // last help case shows.
    QTest::newRow("compile --help with folder") << QStringList{"compile", "--help", "p"}
                                                << QStringLiteral("compile: --help takes no operands") << hintOf("compile");
    QTest::newRow("gsdml without file") << QStringList{"gsdml", "p"}
                                        << QStringLiteral("gsdml: missing operand OUT_FILE|-") << hintOf("gsdml");
    // "-" sends the document to standard output, and --json is refused there because it would also
    // write to standard output.
    QTest::newRow("gsdml json to stdout") << QStringList{"gsdml", "p", "-", "--json"}
                                          << QStringLiteral("gsdml: --json cannot be used when the document goes to standard output")
                                          << hintOf("gsdml");
    QTest::newRow("check two folders") << QStringList{"check", "p", "q"}
                                       << QStringLiteral("check: extra operand 'q'") << hintOf("check");
    QTest::newRow("check unknown long option") << QStringList{"check", "p", "--bogus"}
                                               << QStringLiteral("check: unknown option '--bogus'") << hintOf("check");
    // An unknown short option is refused even when it comes before the operand.
    QTest::newRow("check unknown short option") << QStringList{"check", "-x", "p"}
                                                << QStringLiteral("check: unknown option '-x'") << hintOf("check");
    // Flags take no value, so "--json=yes" is refused instead of being read as --json.
    QTest::newRow("check flag with a value") << QStringList{"check", "p", "--json=yes"}
                                             << QStringLiteral("check: unexpected value after '--json'") << hintOf("check");
    QTest::newRow("dump without folder") << QStringList{"dump"}
                                         << QStringLiteral("dump: missing operand BIN_DIR|PROJECT_DIR") << hintOf("dump");
    QTest::newRow("dump two folders") << QStringList{"dump", "a", "b"}
                                      << QStringLiteral("dump: extra operand 'b'") << hintOf("dump");
    QTest::newRow("diff one folder") << QStringList{"diff", "a"} << QStringLiteral("diff: missing operand B") << hintOf("diff");
    QTest::newRow("diff three folders") << QStringList{"diff", "a", "b", "c"}
                                        << QStringLiteral("diff: extra operand 'c'") << hintOf("diff");
    QTest::newRow("export-csv wrong list") << QStringList{"export-csv", "p", "both", "f.csv"}
                                           << QStringLiteral("export-csv: the list must be read or write, not 'both'")
                                           << hintOf("export-csv");
    QTest::newRow("export-csv --append") << QStringList{"export-csv", "p", "read", "f.csv", "--append"}
                                         << QStringLiteral("export-csv: unknown option '--append'") << hintOf("export-csv");
    QTest::newRow("import-csv without file") << QStringList{"import-csv", "p", "write"}
                                             << QStringLiteral("import-csv: missing operand FILE") << hintOf("import-csv");
    // List names are case-sensitive: "Read" is refused like "both".
    QTest::newRow("import-csv wrong list") << QStringList{"import-csv", "p", "Read", "f.csv"}
                                           << QStringLiteral("import-csv: the list must be read or write, not 'Read'")
                                           << hintOf("import-csv");
    QTest::newRow("map unknown format") << QStringList{"map", "p", "--format", "xml"}
                                        << QStringLiteral("map: the format must be text, csv or json, not 'xml'") << hintOf("map");
    QTest::newRow("map format without value") << QStringList{"map", "p", "--format"}
                                              << QStringLiteral("map: missing value after '--format'") << hintOf("map");
    // --json and --format csv are refused together.
    QTest::newRow("map json and csv") << QStringList{"map", "p", "--json", "--format", "csv"}
                                      << QStringLiteral("map: --json and --format csv contradict each other") << hintOf("map");
    // Together the probe cases require --serial, exactly one of --read and --write, a row from 1
    // to 512, and --values and --yes only with a write, where both are required.
    QTest::newRow("probe without serial") << QStringList{"probe", "p", "--read", "1"}
                                          << QStringLiteral("probe: --serial DEVICE is required") << hintOf("probe");
    QTest::newRow("probe serial without device") << QStringList{"probe", "p", "--read", "1", "--serial"}
                                                 << QStringLiteral("probe: missing value after '--serial'") << hintOf("probe");
    QTest::newRow("probe without list") << QStringList{"probe", "p", "--serial", "/dev/null"}
                                        << QStringLiteral("probe: --read ROW or --write ROW is required") << hintOf("probe");
    QTest::newRow("probe read and write") << QStringList{"probe", "p", "--serial", "d", "--read", "1", "--write", "1"}
                                          << QStringLiteral("probe: --read and --write cannot be given together")
                                          << hintOf("probe");
    QTest::newRow("probe row 0") << QStringList{"probe", "p", "--serial", "d", "--read", "0"}
                                 << QStringLiteral("probe: ROW must be a row number from 1 to 512, not '0'") << hintOf("probe");
    QTest::newRow("probe row not a number") << QStringList{"probe", "p", "--serial", "d", "--write", "x1"}
                                            << QStringLiteral("probe: ROW must be a row number from 1 to 512, not 'x1'")
                                            << hintOf("probe");
    QTest::newRow("probe read with values") << QStringList{"probe", "p", "--serial", "d", "--read", "1", "--values", "1"}
                                            << QStringLiteral("probe: --values is for a write only") << hintOf("probe");
    QTest::newRow("probe read with yes") << QStringList{"probe", "p", "--serial", "d", "--read", "1", "--yes"}
                                         << QStringLiteral("probe: --yes is for a write only") << hintOf("probe");
    QTest::newRow("probe write without values") << QStringList{"probe", "p", "--serial", "d", "--write", "1", "--yes"}
                                                << QStringLiteral("probe: a write needs --values V,...") << hintOf("probe");
    QTest::newRow("probe write without yes")
        << QStringList{"probe", "p", "--serial", "d", "--write", "1", "--values", "1"}
        << QStringLiteral("probe: a write is sent only with --yes") << hintOf("probe");
    // Without a folder operand, "d" is taken as the value of --serial, so PROJECT_DIR is reported
    // as missing.
    QTest::newRow("probe without project") << QStringList{"probe", "--serial", "d", "--read", "1"}
                                           << QStringLiteral("probe: missing operand PROJECT_DIR") << hintOf("probe");
}

void TstCliUsage::usageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, problem);
    QFETCH(QString, hint);
    QTemporaryDir empty;  // where relative operands lead nowhere
    QVERIFY(empty.isValid());
    // The child runs inside the empty temporary folder, so relative operands such as p or f.csv
    // are resolved there.
    const CliProcess::Run run = CliProcess::run(args, empty.path());
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    // The whole of standard error must be one line: prefix, problem, a space, the hint and a
    // newline.
    QCOMPARE(run.err, QStringLiteral("qx7240-cli: %1 %2\n").arg(problem, hint));
    // An empty folder after the run shows the refused command created nothing, not even the CSV or
    // output file named in the operands.
    QVERIFY(QDir(empty.path()).isEmpty());
}

QTEST_GUILESS_MAIN(TstCliUsage)
#include "tst_cli_usage.moc"
