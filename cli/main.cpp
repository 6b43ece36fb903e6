#include "app/Product.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

void printUsage(FILE *to)
{
    std::fprintf(to,
                 "Usage: qx7240-cli [--help | --version]\n"
                 "\n"
                 "Headless companion of the QX7240 configurator.\n"
                 "  --help      show this text\n"
                 "  --version   print the configurator's version\n");
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        printUsage(stderr);
        return 2;
    }
    const QString &first = args.constFirst();
    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        printUsage(stdout);
        return 0;
    }
    if (first == QLatin1String("--version")) {
        std::printf("%s\n", Product::Version);
        return 0;
    }
    std::fprintf(stderr, "qx7240-cli: unknown command '%s'\n", qPrintable(first));
    printUsage(stderr);
    return 2;
}
