// qx7240-cli: the configurator's compile, GSDML and check steps without a
// window, for build pipelines.

#include "CliCommands.h"

#include "foundation/Product.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

void printUsage(FILE *to)
{
    std::fprintf(to,
                 "Usage: qx7240-cli COMMAND ...\n"
                 "\n"
                 "Headless companion of the QX7240 configurator.\n"
                 "  compile PROJECT_DIR          write bank.bin, bank1.bin and bank2.bin into\n"
                 "                               PROJECT_DIR/bin (which must exist)\n"
                 "  gsdml PROJECT_DIR OUT_FILE   write the project's GSDML file to OUT_FILE\n"
                 "  check PROJECT_DIR            run the save checks on the project files;\n"
                 "                               prints every failure, or OK\n"
                 "  --help                       show this text\n"
                 "  --version                    print the configurator's version\n"
                 "\n"
                 "Exit status: 0 done, 1 refused or failed, 2 usage error.\n");
}

int usageError(const QString &problem)
{
    std::fprintf(stderr, "qx7240-cli: %s\n", problem.toLocal8Bit().constData());
    printUsage(stderr);
    return 2;
}

// 0 when all that was printed on out arrived, else 1 (a full disk, a closed pipe).
int written(FILE *out)
{
    return std::fflush(out) == 0 && !std::ferror(out) ? 0 : 1;
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return usageError(QStringLiteral("no command given"));
    const QString &command = args.constFirst();
    const qsizetype operands = args.size() - 1;
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        printUsage(stdout);
        return written(stdout);
    }
    if (command == QLatin1String("--version")) {
        std::printf("%s\n", Product::Version);
        return written(stdout);
    }
    if (command == QLatin1String("compile") && operands == 1)
        return Cli::compile(args.at(1), stderr);
    if (command == QLatin1String("gsdml") && operands == 2)
        return Cli::writeGsdml(args.at(1), args.at(2), stderr);
    if (command == QLatin1String("check") && operands == 1)
        return Cli::check(args.at(1), stdout, stderr);
    if (command == QLatin1String("compile") || command == QLatin1String("gsdml")
        || command == QLatin1String("check"))
        return usageError(QStringLiteral("wrong number of operands for '%1'").arg(command));
    return usageError(QStringLiteral("unknown command '%1'").arg(command));
}
