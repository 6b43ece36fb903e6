// The language files shipped in languages/: English.lng is exactly the
// built-in texts, and every translation covers every row that has a
// built-in text, with the same values (%1 ...) and the blanks at the ends
// that part a piece from the values joined to it at run time.

#include "foundation/LanguageFiles.h"
#include "foundation/LanguageTemplate.h"
#include "foundation/TextTable.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// QX_LANGUAGES_DIR comes from the build as a string literal; every file this test reads is looked
// up in it.
const QString LanguagesFolder = QStringLiteral(QX_LANGUAGES_DIR);

// Returns empty bytes when the file cannot be opened, so a missing file shows up as a failed
// comparison below instead of stopping the run.
QByteArray fileBytes(const QString &name)
{
    QFile file(LanguagesFolder + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// The table a language file gives, every row it does not set left as marker.
QStringList appliedOver(const QString &content, const QString &marker)
{
    // Starting every row at the marker lets a caller tell the rows the file set from the rows it
    // left alone, even when a row is set to empty text.
    QStringList table(TextTable::RowCount, marker);
    TextTable::applyContent(table, content);
    return table;
}

QSet<QString> placeholders(const QString &text)
{
    QSet<QString> found;
    // A placeholder is % followed by digits, matched greedily, so %12 counts as one placeholder
    // and not as %1 followed by 2.
    const QRegularExpression marker(QStringLiteral("%\\d+"));
    for (auto it = marker.globalMatch(text); it.hasNext();)
        found.insert(it.next().captured());
    return found;
}

bool blankAt(const QString &text, bool start)
{
    if (text.isEmpty())
        return false;
    // Any character at or below 0x20 counts as a blank, so tabs and line breaks do too; empty text
    // has no blank at either end.
    return (start ? text.front() : text.back()).unicode() <= 0x20;
}

QString rowList(const QList<int> &rows)
{
    QStringList names;
    for (int row : rows)
        names.append(QString::number(row));
    return names.join(QStringLiteral(", "));
}

}  // namespace

class TstShippedLanguages : public QObject {
    Q_OBJECT
private slots:
    void everyBuiltInTextFitsOnALine();
    void englishIsTheBuiltInTexts();
    void englishReadsBackAsBuiltIn();
    void translationCoversEveryRow_data();
    void translationCoversEveryRow();
    void translationKeepsValuesAndJoins_data();
    void translationKeepsValuesAndJoins();
    void everyLanguageHasAFlag();
};

void TstShippedLanguages::everyBuiltInTextFitsOnALine()
{
    // unwritableRows lists the built-in texts that could not stand on one line of a language file;
    // the failure message names their rows.
    QVERIFY2(LanguageTemplate::unwritableRows().isEmpty(),
             qPrintable(QStringLiteral("rows with a line break, pilcrow or /#/: ")
                        + rowList(LanguageTemplate::unwritableRows())));
}

void TstShippedLanguages::englishIsTheBuiltInTexts()
{
    // The whole file is compared byte for byte, so a change to either a built-in text or the file
    // format fails here.
    QVERIFY2(fileBytes(QStringLiteral("English.lng")) == LanguageTemplate::englishFileBytes(),
             "languages/English.lng differs from the built-in texts: run scripts/update_languages.sh");
}

void TstShippedLanguages::englishReadsBackAsBuiltIn()
{
    const QString content = TextTable::decodeLanguageBytes(fileBytes(QStringLiteral("English.lng")));
    const QStringList builtIn = TextTable::builtInTexts();
    QStringList table = builtIn;
    // Rows outside textRows keep their built-in value, so the loop below also catches the file
    // overwriting one of them.
    for (int row : LanguageTemplate::textRows())
        table[row] = QStringLiteral("-");  // so that a row the file misses shows
    TextTable::applyContent(table, content);
    // Every row, not only the text rows, must end up equal to the built-in table.
    for (int row = 0; row < TextTable::RowCount; ++row)
        QVERIFY2(table.at(row) == builtIn.at(row), qPrintable(QStringLiteral("row %1: \"%2\"").arg(row).arg(table.at(row))));
}

void TstShippedLanguages::translationCoversEveryRow_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("Deutsch") << QStringLiteral("Deutsch.lng");
    QTest::newRow("Italiano") << QStringLiteral("Italiano.lng");
}

void TstShippedLanguages::translationCoversEveryRow()
{
    QFETCH(QString, file);
    const QByteArray bytes = fileBytes(file);
    QVERIFY2(!bytes.isEmpty(), qPrintable(file + QStringLiteral(" is missing")));
    // The three bytes EF BB BF are the UTF-8 byte-order mark.
    QVERIFY2(bytes.startsWith("\xEF\xBB\xBF"), "shipped as UTF-8 with byte-order mark");

    // A control character marks the unset rows, so a row translated to empty text still counts as
    // set.
    const QString marker(QChar(0x0001));
    const QStringList table = appliedOver(TextTable::decodeLanguageBytes(bytes), marker);
    const QList<int> textRows = LanguageTemplate::textRows();
    QList<int> missing;
    QList<int> extra;
    for (int row = 0; row < TextTable::RowCount; ++row) {
        // A text row still at the marker is untranslated, and a non-text row the file sets is
        // extra; both lists are gathered in full so that one failure names every row.
        const bool set = table.at(row) != marker;
        const bool hasText = textRows.contains(row);
        if (hasText && !set)
            missing.append(row);
        else if (!hasText && set)
            extra.append(row);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("rows not translated: ") + rowList(missing)));
    QVERIFY2(extra.isEmpty(), qPrintable(QStringLiteral("rows without a built-in text: ") + rowList(extra)));
}

void TstShippedLanguages::translationKeepsValuesAndJoins_data()
{
    // The same two translation files feed both tests.
    translationCoversEveryRow_data();
}

void TstShippedLanguages::translationKeepsValuesAndJoins()
{
    QFETCH(QString, file);
    const QStringList builtIn = TextTable::builtInTexts();
    // Empty text stands for unset rows here, because coverage is checked by the other test.
    const QStringList table = appliedOver(TextTable::decodeLanguageBytes(fileBytes(file)), QString());
    for (int row : LanguageTemplate::textRows()) {
        const QString &english = builtIn.at(row);
        const QString &translated = table.at(row);
        // Placeholders are compared as sets, so a translation may reorder %1 and %2 or repeat one,
        // but may not drop or add one.
        QVERIFY2(placeholders(translated) == placeholders(english),
                 qPrintable(QStringLiteral("row %1 changes the values: \"%2\"").arg(row).arg(translated)));
        // A blank that parts the text from a value joined to it must stay;
        // a translation may add one where its word order needs it.
        for (bool start : {true, false}) {
            // This holds only where the English text has a blank at that end; a row with no blank
            // at either end passes whatever the translation does.
            QVERIFY2(!blankAt(english, start) || blankAt(translated, start),
                     qPrintable(QStringLiteral("row %1 is joined to a value: keep the blank at its %2: \"%3\"")
                                    .arg(row)
                                    .arg(start ? QStringLiteral("start") : QStringLiteral("end"), translated)));
        }
    }
}

void TstShippedLanguages::everyLanguageHasAFlag()
{
    // The exact list pins both which files ship and the order in which list returns them.
    const QStringList languages = LanguageFiles::list(LanguagesFolder);
    QCOMPARE(languages, QStringList({QStringLiteral("Deutsch.lng"), QStringLiteral("English.lng"),
                                     QStringLiteral("Italiano.lng")}));
    // DefaultFlag.bmp is checked along with one picture per language, named from what nameOf gives
    // for the language file.
    QStringList pictures{QStringLiteral("DefaultFlag.bmp")};
    for (const QString &language : languages)
        pictures.append(LanguageFiles::nameOf(language) + QStringLiteral(".bmp"));
    // Only the two-byte BM header of a BMP file is checked, not the picture itself.
    for (const QString &picture : pictures)
        QVERIFY2(fileBytes(picture).startsWith("BM"), qPrintable(picture + QStringLiteral(" is not a BMP picture")));
}

QTEST_GUILESS_MAIN(TstShippedLanguages)
#include "tst_shipped_languages.moc"
