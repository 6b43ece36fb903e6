// make_english_lng: writes the shipped English.lng from the built-in texts.
// Usage: make_english_lng OUT_FILE   (scripts/update_languages.sh runs it)

#include "foundation/AtomicFile.h"
#include "foundation/LanguageTemplate.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // arguments() includes the program name, so exactly one argument is accepted. Exit code 2
    // means bad usage and 1 means failure.
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: make_english_lng OUT_FILE\n");
        return 2;
    }
    // Every row whose text cannot fit on one line is printed before the tool gives up, so one run
    // lists them all and writes nothing.
    for (int row : LanguageTemplate::unwritableRows())
        std::fprintf(stderr, "row %d: its text cannot stand on one line of a language file\n", row);
    if (!LanguageTemplate::unwritableRows().isEmpty())
        return 1;
    QString error;
    if (!writeFileAtomically(args.at(1), LanguageTemplate::englishFileBytes(), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
