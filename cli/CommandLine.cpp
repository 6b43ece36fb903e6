/*
 * Turns the qx7240-cli command line into an Invocation, and builds the help texts. One static
 * table of command definitions drives both tasks. findCommand maps the first operand to a row.
 * parseCommand builds a QCommandLineParser from that row's options plus --json and --help, checks
 * the operand count, and hands option values to checkValues for the command's own rules. The help
 * comes from the same rows through synopsis, optionLines and exitStatusText. The program-level
 * parse runs first and knows only --help and --version; everything after the command word goes to
 * the command's parser.
 */
#include "CommandLine.h"

#include "foundation/Product.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <functional>
#include <optional>

namespace Cli {

namespace {

// Put in front of every argument list given to QCommandLineParser, which takes the first element
// as the program name and skips it.
const QString ProgramName = QStringLiteral("qx7240-cli");

// Each value maps to one QCommandLineOption in makeOption; optionsOf adds Json and Help to every
// command, while the others appear only in the options of the commands that list them.
enum class Option { Json, Strict, Append, Format, Serial, Read, Write, Values, Yes, Help };

// One row of the command table, used alike for parsing, for the program help and for the command
// help.
struct CommandDefinition {
    Command command;
    QString name;
    QStringList operands;  // operand names, in order
    QList<Option> options;  // beyond --json and --help
    QString summary;        // the program's help: one or two lines
    QString description;    // the command's help: a paragraph
};

// Built once on the first call as a function-local static, so the pointers and references that
// findCommand and specOf hand out stay valid; the row order is the order of the program help.
const QList<CommandDefinition> &commandTable()
{
    static const QList<CommandDefinition> table = {
        {Command::Compile, QStringLiteral("compile"), {QStringLiteral("PROJECT_DIR")}, {},
         QStringLiteral("Compile the project into bank.bin, bank1.bin and bank2.bin\n"
                        "in PROJECT_DIR/bin (which must exist)."),
         QStringLiteral("Compiles the project's ParGen.xml and ModbusM_SetAccess.xml into the\n"
                        "device's three banks and replaces bank.bin, bank1.bin and bank2.bin in\n"
                        "PROJECT_DIR/bin together (the folder must exist). With --json it prints\n"
                        "{\"ok\", \"folder\", \"files\": [{\"name\", \"path\", \"size\"}]}.")},
        {Command::Gsdml, QStringLiteral("gsdml"), {QStringLiteral("PROJECT_DIR"), QStringLiteral("OUT_FILE|-")}, {},
         QStringLiteral("Write the project's GSDML device description to OUT_FILE,\n"
                        "or to standard output when OUT_FILE is -."),
         QStringLiteral("Writes the project's GSDML device description to OUT_FILE, replacing it\n"
                        "whole, or to standard output when OUT_FILE is - (the same bytes).\n"
                        "With --json (not with -) it prints {\"ok\", \"file\", \"size\"}.")},
        {Command::Check, QStringLiteral("check"), {QStringLiteral("PROJECT_DIR")}, {Option::Strict},
         QStringLiteral("Run the save checks of both dialogs on the project files;\n"
                        "print every failure and warning, or OK."),
         QStringLiteral("Runs the save checks of Set Communication and Set Access on the\n"
                        "project's files and prints every failure, then every warning, one a\n"
                        "line as FILE: WHERE: MESSAGE; OK when nothing failed. Warnings name\n"
                        "rows after a list's first blank Slave ID that hold data (saving the\n"
                        "table drops them), disabled rows after which the device numbers the\n"
                        "requests otherwise than their poll numbers, and requests that share\n"
                        "bytes of a process image. With --json it prints {\"ok\", \"failures\",\n"
                        "\"warnings\"}, each finding {\"file\", \"list\", \"row\", \"field\", \"message\"}.")},
        {Command::Dump, QStringLiteral("dump"), {QStringLiteral("BIN_DIR|PROJECT_DIR")}, {},
         QStringLiteral("Decode the three banks into named fields and report every\n"
                        "inconsistency."),
         QStringLiteral("Decodes bank.bin, bank1.bin and bank2.bin of a bin folder (or of\n"
                        "PROJECT_DIR/bin) into named fields: both parameter blocks and every\n"
                        "request record, with every inconsistency between them reported.")},
        {Command::Diff, QStringLiteral("diff"), {QStringLiteral("A"), QStringLiteral("B")}, {},
         QStringLiteral("Show what loading B over A would change in the device\n"
                        "(bin folders or projects)."),
         QStringLiteral("Shows field by field what loading the banks of B over those of A would\n"
                        "change in the device. A and B are bin folders or projects; a project\n"
                        "is compiled in memory and nothing is written.")},
        {Command::ExportCsv, QStringLiteral("export-csv"),
         {QStringLiteral("PROJECT_DIR"), QStringLiteral("read|write"), QStringLiteral("FILE")}, {},
         QStringLiteral("Write the read or write list of the request table to FILE\n"
                        "as CSV."),
         QStringLiteral("Writes the rows of the read or the write list of the project's request\n"
                        "table to FILE as CSV, as the Export CSV button of Set Access does.")},
        {Command::ImportCsv, QStringLiteral("import-csv"),
         {QStringLiteral("PROJECT_DIR"), QStringLiteral("read|write"), QStringLiteral("FILE")}, {Option::Append},
         QStringLiteral("Read FILE (CSV) into the read or write list of the request\n"
                        "table."),
         QStringLiteral("Reads FILE (CSV) into the read or the write list of the project's\n"
                        "request table under the checks of Set Access; nothing is written when\n"
                        "any row is refused.")},
        {Command::Map, QStringLiteral("map"), {QStringLiteral("PROJECT_DIR")}, {Option::Format, Option::Strict},
         QStringLiteral("Show which request fills which byte of the two process\n"
                        "images."),
         QStringLiteral("Shows which request fills which byte of the two process images of the\n"
                        "saved project, and what the map finds (overlaps, requests beyond the\n"
                        "end of an area, numbering shifts).")},
        {Command::Probe, QStringLiteral("probe"), {QStringLiteral("PROJECT_DIR")},
         {Option::Serial, Option::Read, Option::Write, Option::Values, Option::Yes},
         QStringLiteral("Send one request of the table once on a serial port and\n"
                        "show the slave's answer."),
         QStringLiteral("Sends the request of row ROW (from 1) of the read or the write list of\n"
                        "the saved request table once on the serial port DEVICE, with the\n"
                        "project's baud rate, parity, stop bits and time-out, and shows the\n"
                        "answer: the values read, in hex and decimal (bits as 0 or 1), the\n"
                        "exception code and its meaning, or the time-out. The function code is\n"
                        "the one the compiled banks give the row; the row may be disabled. A\n"
                        "write sends the values of --values (as many as the row's NPoint) and\n"
                        "is sent only with --yes. Exit status 0 when the slave answered, 1 on\n"
                        "an exception, a time-out, a broken answer or a row that cannot be\n"
                        "sent, 2 also for --values that do not fit the row, 3 when the project\n"
                        "or the device cannot be read or opened. With --json it prints {\"ok\",\n"
                        "\"list\", \"row\", \"request\", \"line\", \"answer\"}.")},
    };
    return table;
}

// Exact, case-sensitive match on the command word; an unknown word gives nullptr, which the
// callers report as an unknown command.
const CommandDefinition *findCommand(const QString &name)
{
    for (const CommandDefinition &definition : commandTable()) {
        if (definition.name == name)
            return &definition;
    }
    return nullptr;
}

// Each Command value has a row in the table, so the loop finds it; the first row is returned only
// when no row matches.
const CommandDefinition &specOf(Command command)
{
    for (const CommandDefinition &definition : commandTable()) {
        if (definition.command == command)
            return definition;
    }
    return commandTable().constFirst();
}

// The options built with a value name (format, serial, read, write, values) take a value; the rest
// are flags. Help is the one with a short name as well.
QCommandLineOption makeOption(Option option)
{
    switch (option) {
    case Option::Json:
        return QCommandLineOption(QStringLiteral("json"),
                                  QStringLiteral("Print one JSON document on standard output instead of text."));
    case Option::Strict:
        return QCommandLineOption(QStringLiteral("strict"), QStringLiteral("Count warnings as failures (exit status 1)."));
    case Option::Append:
        return QCommandLineOption(QStringLiteral("append"),
                                  QStringLiteral("Add the rows after the list's last row instead of replacing the list."));
    case Option::Format:
        return QCommandLineOption(QStringLiteral("format"), QStringLiteral("Output format: text (default), csv or json."),
                                  QStringLiteral("FORMAT"));
    case Option::Serial:
        return QCommandLineOption(QStringLiteral("serial"), QStringLiteral("The serial port to send on (required)."),
                                  QStringLiteral("DEVICE"));
    case Option::Read:
        return QCommandLineOption(QStringLiteral("read"), QStringLiteral("Send row ROW of the read list."),
                                  QStringLiteral("ROW"));
    case Option::Write:
        return QCommandLineOption(QStringLiteral("write"), QStringLiteral("Send row ROW of the write list."),
                                  QStringLiteral("ROW"));
    case Option::Values:
        return QCommandLineOption(QStringLiteral("values"),
                                  QStringLiteral("The values a write sends, separated by commas."),
                                  QStringLiteral("V,..."));
    case Option::Yes:
        return QCommandLineOption(QStringLiteral("yes"), QStringLiteral("Send a write (there is no window to confirm it in)."));
    case Option::Help:
        return QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help."));
    }
    // Reached only for a value outside the enumerators: an option with an empty name.
    return QCommandLineOption(QString());
}

// The options a command takes: its own, then --json and --help.
QList<Option> optionsOf(const CommandDefinition &definition)
{
    return definition.options + QList<Option>{Option::Json, Option::Help};
}

QString synopsis(const CommandDefinition &definition)
{
    // Probe's required --serial and its either-or of --read and --write cannot be told in the
    // generic form of bracketed options, so its synopsis is written out.
    if (definition.command == Command::Probe)
        return QStringLiteral("probe PROJECT_DIR --serial DEVICE (--read|--write) ROW [--values V,...] [--yes]");
    // The operands in table order, e.g. "export-csv PROJECT_DIR read|write FILE".
    QString line = definition.name + QLatin1Char(' ') + definition.operands.join(QLatin1Char(' '));
    for (Option option : definition.options) {
        const QCommandLineOption o = makeOption(option);
        // The last name is the long one; map gives "map PROJECT_DIR [--format text|csv|json]
        // [--strict]".
        line += QStringLiteral(" [--") + o.names().constLast();
        if (!o.valueName().isEmpty())
            line += QLatin1Char(' ') + (option == Option::Format ? QStringLiteral("text|csv|json") : o.valueName());
        line += QLatin1Char(']');
    }
    return line;
}

// "  -h, --help   text": one option a line, the texts in one column.
QString optionLines(const QList<QCommandLineOption> &options)
{
    QStringList heads;
    for (const QCommandLineOption &o : options) {
        QStringList names;
        for (const QString &name : o.names())
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString head = names.join(QStringLiteral(", "));
        if (!o.valueName().isEmpty())
            head += QLatin1Char(' ') + o.valueName();
        heads << head;
    }
    // The width is that of the longest head. With heads "--json" (6) and "-h, --help" (10), each
    // head is padded to 12 after two blanks, so both descriptions start at column 14.
    qsizetype width = 0;
    for (const QString &head : heads)
        width = qMax(width, head.size());
    QString text;
    for (qsizetype i = 0; i < options.size(); ++i)
        text += QStringLiteral("  ") + heads.at(i).leftJustified(width + 2) + options.at(i).description()
                + QLatin1Char('\n');
    return text;
}

// Every line, the last included, gets the pad and a line break; a text ending in a line break
// would therefore add one padded blank line, and the table's summaries have none.
QString indented(const QString &text, int blanks)
{
    const QString pad(blanks, QLatin1Char(' '));
    QString result;
    for (const QString &line : text.split(QLatin1Char('\n')))
        result += pad + line + QLatin1Char('\n');
    return result;
}

// Lists the codes of ExitCode, with probe's own meanings beside each.
QString exitStatusText()
{
    return QStringLiteral("Exit status:\n"
                          "  0  success; probe: the slave answered\n"
                          "  1  the project failed (a check, a compile), or warned with --strict;\n"
                          "     dump: the banks are inconsistent; diff: the two differ;\n"
                          "     probe: an exception, a time-out, a broken answer, or a row that\n"
                          "     cannot be sent\n"
                          "  2  the command line is wrong (usage error)\n"
                          "  3  a file could not be read or written; probe: or the serial device\n"
                          "     could not be opened\n");
}

// Given a definition, the error keeps its command, so usageHint points to that command's help
// instead of the program's.
Invocation usageError(const QString &problem, const CommandDefinition *definition = nullptr)
{
    Invocation invocation;
    invocation.kind = Invocation::Kind::UsageError;
    invocation.problem = problem;
    if (definition) {
        invocation.hasCommand = true;
        invocation.command = definition->command;
    }
    return invocation;
}

// QCommandLineParser's "Unknown option 'x'." as "unknown option '--x'".
QString parserProblem(const QCommandLineParser &parser, const QStringList &arguments)
{
    // Qt gives unknown names without dashes, so the typed arguments are searched again to report
    // the option as the user wrote it.
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        const QString &name = unknown.constFirst();
        for (const QString &argument : arguments) {
            // A value given with '=' is cut off, so "--formt=csv" is reported as "--formt".
            if (argument == QLatin1Char('-') + name || argument.startsWith(QStringLiteral("--") + name))
                return QStringLiteral("unknown option '%1'").arg(argument.section(QLatin1Char('='), 0, 0));
        }
        // When no argument matches, the bare name Qt gave is used.
        return QStringLiteral("unknown option '%1'").arg(name);
    }
    // Any other parse error, such as a missing value, keeps Qt's text but loses the final period
    // and starts in lower case, to match the tool's own messages.
    QString text = parser.errorText();
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    if (!text.isEmpty())
        text[0] = text.at(0).toLower();
    return text;
}

std::optional<AccessList> listNamed(const QString &name)
{
    // Only the exact lowercase words are accepted; anything else gives nullopt for the caller to
    // report.
    if (name == QLatin1String("read"))
        return AccessList::Read;
    if (name == QLatin1String("write"))
        return AccessList::Write;
    return std::nullopt;
}

std::optional<MapFormat> formatNamed(const QString &name)
{
    // Only the exact lowercase words are accepted; anything else gives nullopt for the caller to
    // report.
    if (name == QLatin1String("text"))
        return MapFormat::Text;
    if (name == QLatin1String("csv"))
        return MapFormat::Csv;
    if (name == QLatin1String("json"))
        return MapFormat::Json;
    return std::nullopt;
}

// probe: one device, one list and row, and a write's values and consent.
void checkProbeValues(const QCommandLineParser &parser, Invocation *invocation,
                      const std::function<void(const QString &)> &fail)
{
    const bool read = parser.isSet(QStringLiteral("read"));
    const bool write = parser.isSet(QStringLiteral("write"));
    // An empty value, as in "--serial=", counts as not given.
    if (!parser.isSet(QStringLiteral("serial")) || parser.value(QStringLiteral("serial")).isEmpty())
        return fail(QStringLiteral("probe: --serial DEVICE is required"));
    // Equal flags mean either both lists or neither was named; the message tells which.
    if (read == write)
        return fail(read ? QStringLiteral("probe: --read and --write cannot be given together")
                         : QStringLiteral("probe: --read ROW or --write ROW is required"));
    const QString rowText = parser.value(read ? QStringLiteral("read") : QStringLiteral("write"));
    bool isNumber = false;
    // toInt fails on text such as "3x"; the row must also lie from 1 to AccessMaxRows.
    const int row = rowText.toInt(&isNumber);
    if (!isNumber || row < 1 || row > AccessMaxRows)
        return fail(QStringLiteral("probe: ROW must be a row number from 1 to %1, not '%2'").arg(AccessMaxRows).arg(rowText));
    const bool values = parser.isSet(QStringLiteral("values"));
    // A read refuses both --values and --yes; when both are given, the message names --values.
    if (read && (values || parser.isSet(QStringLiteral("yes"))))
        return fail(QStringLiteral("probe: --%1 is for a write only").arg(values ? QStringLiteral("values") : QStringLiteral("yes")));
    if (write && !values)
        return fail(QStringLiteral("probe: a write needs --values V,..."));
    if (write && !parser.isSet(QStringLiteral("yes")))
        return fail(QStringLiteral("probe: a write is sent only with --yes"));
    // The probe fields are filled only after every check passed, since fail replaces the whole
    // invocation.
    invocation->list = read ? AccessList::Read : AccessList::Write;
    invocation->serialDevice = parser.value(QStringLiteral("serial"));
    invocation->row = row;
    invocation->values = parser.value(QStringLiteral("values"));
    // At this point a write always carries --yes, so yes is simply whether this is a write.
    invocation->yes = write;
}

// The checks of one command's values beyond their number; the invocation
// turned into a usage error where one fails.
void checkValues(const CommandDefinition &definition, const QCommandLineParser &parser, Invocation *invocation)
{
    // Replaces the whole invocation with a usage error naming this command, so the fields filled
    // so far are dropped; it returns void, so each check can end with "return fail(...)".
    const auto fail = [&](const QString &problem) { *invocation = usageError(problem, &definition); };
    if (definition.command == Command::ExportCsv || definition.command == Command::ImportCsv) {
        // parseCommand has already checked the operand count, so these two commands always have
        // the list word at index 1.
        const std::optional<AccessList> list = listNamed(invocation->operands.at(1));
        if (!list)
            return fail(QStringLiteral("%1: the list must be read or write, not '%2'")
                            .arg(definition.name, invocation->operands.at(1)));
        invocation->list = *list;
    }
    if (definition.command == Command::Map && parser.isSet(QStringLiteral("format"))) {
        const QString name = parser.value(QStringLiteral("format"));
        const std::optional<MapFormat> format = formatNamed(name);
        if (!format)
            return fail(QStringLiteral("map: the format must be text, csv or json, not '%1'").arg(name));
        // --json agrees only with --format json; "map P --format csv --json" is refused.
        if (invocation->json && *format != MapFormat::Json)
            return fail(QStringLiteral("map: --json and --format %1 contradict each other").arg(name));
        invocation->mapFormat = *format;
    }
    // --json alone also selects the JSON form of the map.
    if (definition.command == Command::Map && invocation->json)
        invocation->mapFormat = MapFormat::Json;
    if (definition.command == Command::Probe)
        return checkProbeValues(parser, invocation, fail);
    // With "-" the GSDML document itself goes to standard output, where a JSON report would be
    // mixed into it.
    if (definition.command == Command::Gsdml && invocation->json && invocation->operands.at(1) == QLatin1String("-"))
        return fail(QStringLiteral("gsdml: --json cannot be used when the document goes to standard output"));
}

// A new parser per command knows only that command's options, so "export-csv P r.csv --append"
// fails as "export-csv: unknown option '--append'".
Invocation parseCommand(const CommandDefinition &definition, const QStringList &arguments)
{
    QCommandLineParser parser;
    for (Option option : optionsOf(definition))
        parser.addOption(makeOption(option));
    const QStringList withProgram = QStringList{ProgramName} + arguments;
    // Fails on an unknown option or on an option missing its value.
    if (!parser.parse(withProgram))
        return usageError(QStringLiteral("%1: %2").arg(definition.name, parserProblem(parser, arguments)), &definition);
    const QStringList operands = parser.positionalArguments();
    // --help is decided before the operand count, so "check --help" needs no PROJECT_DIR; operands
    // given with it are refused instead.
    if (parser.isSet(QStringLiteral("help"))) {
        if (!operands.isEmpty())
            return usageError(QStringLiteral("%1: --help takes no operands").arg(definition.name), &definition);
        Invocation help;
        help.kind = Invocation::Kind::Help;
        help.hasCommand = true;
        help.command = definition.command;
        return help;
    }
    // Names the first operand missing: "gsdml P" gives "gsdml: missing operand OUT_FILE|-".
    if (operands.size() < definition.operands.size())
        return usageError(QStringLiteral("%1: missing operand %2").arg(definition.name, definition.operands.at(operands.size())),
                          &definition);
    // Names the first operand beyond the synopsis.
    if (operands.size() > definition.operands.size())
        return usageError(QStringLiteral("%1: extra operand '%2'").arg(definition.name, operands.at(definition.operands.size())),
                          &definition);
    Invocation invocation;
    invocation.kind = Invocation::Kind::Run;
    invocation.hasCommand = true;
    invocation.command = definition.command;
    invocation.operands = operands;
    invocation.json = parser.isSet(QStringLiteral("json"));
    // The table's option list is consulted first, so the parser is asked about --strict or
    // --append only when this command declared it.
    invocation.strict = definition.options.contains(Option::Strict) && parser.isSet(QStringLiteral("strict"));
    invocation.append = definition.options.contains(Option::Append) && parser.isSet(QStringLiteral("append"));
    // May turn the invocation into a usage error, which is then returned as it stands.
    checkValues(definition, parser, &invocation);
    return invocation;
}

}  // namespace

Invocation parseCommandLine(const QStringList &arguments)
{
    // Drops the program name that QCoreApplication::arguments() puts first.
    const QStringList rest = arguments.mid(1);
    // Options before the command are the program's own: --help and --version.
    QCommandLineParser parser;
    // After the first operand, everything counts as an operand, so in "check P --strict" the
    // --strict reaches the command's parser instead of failing here.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    parser.addOption(makeOption(Option::Help));
    const QCommandLineOption versionOption(QStringLiteral("version"), QStringLiteral("Print the version."));
    parser.addOption(versionOption);
    // Any other option before the command word, e.g. "--json check", fails here as unknown.
    if (!parser.parse(QStringList{ProgramName} + rest))
        return usageError(parserProblem(parser, rest));
    const QStringList positional = parser.positionalArguments();
    const bool help = parser.isSet(QStringLiteral("help"));
    const bool version = parser.isSet(versionOption);
    if (help || version) {
        const QString option = help ? QStringLiteral("--help") : QStringLiteral("--version");
        if (help && version)
            return usageError(QStringLiteral("--help and --version cannot be given together"));
        if (version && !positional.isEmpty())
            return usageError(QStringLiteral("extra operand '%1' after --version").arg(positional.constFirst()));
        // --help takes at most the name of one command: "--help check" gives that command's help,
        // "--help check P" is refused for the extra 'P'.
        if (positional.size() > 1)
            return usageError(QStringLiteral("extra operand '%1' after %2 %3")
                                  .arg(positional.at(1), option, positional.constFirst()));
        Invocation invocation;
        invocation.kind = help ? Invocation::Kind::Help : Invocation::Kind::Version;
        // Only --help can reach this with an operand, since --version with one was refused above.
        if (!positional.isEmpty()) {
            const CommandDefinition *definition = findCommand(positional.constFirst());
            if (!definition)
                return usageError(QStringLiteral("unknown command '%1'").arg(positional.constFirst()));
            invocation.hasCommand = true;
            invocation.command = definition->command;
        }
        return invocation;
    }
    if (positional.isEmpty())
        return usageError(QStringLiteral("no command given"));
    const CommandDefinition *definition = findCommand(positional.constFirst());
    if (!definition)
        return usageError(QStringLiteral("unknown command '%1'").arg(positional.constFirst()));
    // The command's parser sees only the arguments after the command word.
    return parseCommand(*definition, positional.mid(1));
}

QString programHelp()
{
    // Each command follows under Commands as its synopsis two blanks in and its summary six blanks
    // in; the options listed are the program-level ones.
    QString text = QStringLiteral("Usage: qx7240-cli COMMAND [OPTION]... OPERAND...\n"
                                  "  or:  qx7240-cli COMMAND --help\n"
                                  "  or:  qx7240-cli --help | --version\n"
                                  "Check, compile and describe QX7240 configuration projects without a\n"
                                  "window, for build pipelines: the save checks of the configurator's\n"
                                  "dialogs, the image compiler and the GSDML writer, and what a set of\n"
                                  "banks holds. Every command takes --json; messages on standard\n"
                                  "error begin with \"qx7240-cli: \".\n"
                                  "\n"
                                  "Commands:\n");
    for (const CommandDefinition &definition : commandTable())
        text += QStringLiteral("  ") + synopsis(definition) + QLatin1Char('\n') + indented(definition.summary, 6);
    text += QStringLiteral("\nOptions:\n");
    text += optionLines({makeOption(Option::Json), makeOption(Option::Help),
                         QCommandLineOption(QStringLiteral("version"), QStringLiteral("Print the name and version."))});
    text += QLatin1Char('\n');
    text += exitStatusText();
    return text;
}

QString commandHelp(Command command)
{
    // The command's synopsis gets " [--json]" added, because synopsis lists only the command's own
    // options; the options list from optionsOf does include --json and --help.
    const CommandDefinition &definition = specOf(command);
    QList<QCommandLineOption> options;
    for (Option option : optionsOf(definition))
        options << makeOption(option);
    return QStringLiteral("Usage: qx7240-cli ") + synopsis(definition) + QStringLiteral(" [--json]\n") + definition.description
           + QStringLiteral("\n\nOptions:\n") + optionLines(options) + QLatin1Char('\n') + exitStatusText();
}

QString versionText()
{
    // The name and Product::Version, separated by one blank.
    return ProgramName + QLatin1Char(' ') + QLatin1String(Product::Version);
}

QString usageHint(const Invocation &invocation)
{
    // hasCommand is set for errors raised after the command word was recognised, so the hint
    // points to that command's help.
    if (invocation.hasCommand)
        return QStringLiteral("see 'qx7240-cli %1 --help'").arg(specOf(invocation.command).name);
    return QStringLiteral("see 'qx7240-cli --help'");
}

}  // namespace Cli
