/*
 * Tests the language text table: the built-in English rows, how lines of a .lng file replace rows,
 * how file bytes are decoded, and how Session::loadLanguage picks a file. init wipes the temporary
 * folder before every test function and recreates the language folder, so files written for one
 * data row never reach the next. Loading goes through a Workspace built on that temporary folder.
 */
#include "foundation/Session.h"
#include "foundation/TextTable.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

class TestLanguage : public QObject {
    Q_OBJECT
private slots:
    void init();
    void builtInTable();
    void grammar_data();
    void grammar();
    void encodings_data();
    void encodings();
    void loadLanguage_data();
    void loadLanguage();
    void unreadableFileKeepsTexts();

private:
    // A Workspace built from one folder supplies the language folder used by every test here.
    QString languageFolder() const { return Workspace(m_dir.path()).languageFolder(); }
    void writeFile(const QString &name, const QByteArray &bytes);
    QTemporaryDir m_dir;
};

void TestLanguage::init()
{
    QDir(m_dir.path()).removeRecursively();
    QDir().mkpath(languageFolder());
}

// The name may contain ../ or a sub-folder, which loadLanguage uses to place files outside the
// language folder.
void TestLanguage::writeFile(const QString &name, const QByteArray &bytes)
{
    QFile f(languageFolder() + QLatin1Char('/') + name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

void TestLanguage::builtInTable()
{
    const QStringList texts = TextTable::builtInTexts();
    // The built-in table always has exactly RowCount rows; row 6 holds a single blank.
    QCOMPARE(texts.size(), TextTable::RowCount);
    QCOMPARE(texts.at(0), QStringLiteral("Begin"));
    QCOMPARE(texts.at(9), QStringLiteral("None Configuration Opened "));
    QCOMPARE(texts.at(11), QStringLiteral("Opened Configuration of the Converter : "));
    QCOMPARE(texts.at(856), QStringLiteral("Open Advance Functions Page"));
    QCOMPARE(texts.at(6), QStringLiteral(" "));  // a row no window shows
}

// A line STR<index> = <value> replaces one row. A trailing /#/ starts a comment, and the line's
// outer blanks are dropped. Bad indexes, a missing =, lower-case str and empty values leave the
// table alone, and a later line for the same row wins. Note that "STR12=Info" sets row 1 and
// leaves row 12 at its default.
void TestLanguage::grammar_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("expected");
    // The pilcrow, U+00B6, marks where a value starts and ends, keeping blanks inside it. Text
    // after the second pilcrow is cut, and a lone pilcrow gives an empty row.
    const QString pil = QString(QChar(0x00B6));
    QTest::newRow("plain") << "STR0 = Inizio" << 0 << "Inizio";
    QTest::newRow("no blank before = addresses row 1") << "STR12=Info" << 1 << "Info";
    QTest::newRow("no blank before = leaves row 12") << "STR12=Info" << 12 << "Information";
    QTest::newRow("comment cut, indented") << "  STR5 = Schritt 5   /#/ step label" << 5 << "Schritt 5";
    QTest::newRow("only a comment") << "STR5 =    /#/ only a comment" << 5 << "Step 5";
    QTest::newRow("pilcrow keeps trailing blank") << "STR9 = " + pil + "Keine Konfiguration " + pil << 9
                                                  << "Keine Konfiguration ";
    QTest::newRow("pilcrows keep both blanks") << "STR88 = " + pil + " PROFINET " + pil << 88 << " PROFINET ";
    QTest::newRow("two pilcrows give empty") << "STR3 = " + pil + pil << 3 << "";
    QTest::newRow("one pilcrow gives empty") << "STR3 = " + pil << 3 << "";
    QTest::newRow("text after closing pilcrow cut") << "STR3 = " + pil + "a" + pil + "b" << 3 << "a";
    QTest::newRow("index past the table ignored") << "STR3000 = x" << 2999 << " ";
    QTest::newRow("negative ignored") << "STR-1 = x" << 0 << "Begin";
    QTest::newRow("lower-case str ignored") << "str5 = x" << 5 << "Step 5";
    QTest::newRow("letters as index ignored") << "STRx = y" << 0 << "Begin";
    QTest::newRow("no equals ignored") << "STR5 x" << 5 << "Step 5";
    QTest::newRow("empty value ignored") << "STR5 =   " << 5 << "Step 5";
    QTest::newRow("later line wins") << "STR0 = a\nSTR0 = b" << 0 << "b";
    QTest::newRow("CR line ends") << "STR0 = a\rSTR1 = b" << 1 << "b";
    QTest::newRow("CRLF line ends") << "STR0 = a\r\nSTR1 = b\r\n" << 0 << "a";
    QTest::newRow("last row") << "STR2099 = end" << 2099 << "end";
    // $A addresses row 10 in hex.
    QTest::newRow("hex index") << "STR$A = ten" << 10 << "ten";
    QTest::newRow("equals inside value") << "STR0 = a = b" << 0 << "a = b";
    QTest::newRow("leading control chars") << "\t\x01STR0 = x\t" << 0 << "x";
}

void TestLanguage::grammar()
{
    QFETCH(QString, content);
    QFETCH(int, row);
    QFETCH(QString, expected);
    // Each row starts from a fresh built-in copy. applyContent never changes the row count.
    QStringList table = TextTable::builtInTexts();
    TextTable::applyContent(table, content);
    QCOMPARE(table.size(), TextTable::RowCount);
    QCOMPARE(table.at(row), expected);
}

void TestLanguage::encodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    // A byte-order mark picks UTF-8 or UTF-16 in either byte order. Without one, the same text
    // must still decode: as UTF-8, or as Windows-1252, where 0xDC is Ü, 0xF1 is ñ and 0x80 is €.
    const QString text = QString::fromUtf8("Überblick ñ €");
    QStringEncoder le(QStringConverter::Utf16LE);
    QStringEncoder be(QStringConverter::Utf16BE);
    QTest::newRow("utf-8 bom") << QByteArray("\xEF\xBB\xBF") + text.toUtf8() << text;
    QTest::newRow("utf-8 without bom") << text.toUtf8() << text;
    QTest::newRow("utf-16 le") << QByteArray("\xFF\xFE") + QByteArray(le.encode(text)) << text;
    QTest::newRow("utf-16 be") << QByteArray("\xFE\xFF") + QByteArray(be.encode(text)) << text;
    QTest::newRow("windows-1252") << QByteArray("\xDC" "berblick \xF1 \x80") << text;
}

void TestLanguage::encodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QCOMPARE(TextTable::decodeLanguageBytes(bytes), expected);
}

void TestLanguage::loadLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("withEnglishFile");
    QTest::addColumn<QString>("expectedName");
    QTest::addColumn<QString>("expectedRow0");
    QTest::newRow("chosen file") << "Italiano" << true << "Italiano" << "Inizio";
    QTest::newRow("missing falls back to English file") << "Deutsch" << true << "English" << "Start";
    QTest::newRow("missing, no English file") << "Deutsch" << false << "English" << "Begin";
    QTest::newRow("empty name") << "" << false << "English" << "Begin";
    // A language is one file name: a path never reaches a file elsewhere.
    QTest::newRow("path out of the folder") << "../evil" << true << "English" << "Start";
    QTest::newRow("path into a sub-folder") << "sub/Italiano" << true << "English" << "Start";
}

void TestLanguage::loadLanguage()
{
    QFETCH(QString, language);
    QFETCH(bool, withEnglishFile);
    QFETCH(QString, expectedName);
    QFETCH(QString, expectedRow0);
    // Every row gets the same decoys: evil.lng one folder above and sub/Italiano.lng. Neither may
    // be loaded.
    writeFile(QStringLiteral("Italiano.lng"), "STR0 = Inizio\r\n");
    writeFile(QStringLiteral("../evil.lng"), "STR0 = Evil\r\n");
    QVERIFY(QDir().mkpath(languageFolder() + QStringLiteral("/sub")));
    writeFile(QStringLiteral("sub/Italiano.lng"), "STR0 = Evil\r\n");
    if (withEnglishFile)
        writeFile(QStringLiteral("English.lng"), "STR0 = Start\r\n");
    Session session{Workspace(m_dir.path())};
    session.settings().language = language;
    session.loadLanguage();
    QCOMPARE(session.settings().language, expectedName);
    QCOMPARE(session.text(0), expectedRow0);
    // Only row 0 is given in the files, so row 1 must keep its built-in text.
    QCOMPARE(session.text(1), QStringLiteral("Step 1"));  // untouched rows keep the defaults
}

void TestLanguage::unreadableFileKeepsTexts()
{
    // A folder where the file should be cannot be read as a file.
    QDir().mkpath(languageFolder() + QStringLiteral("/Broken.lng/x"));
    TextTable texts;
    // applyFile reports failure with false and leaves the table at its built-in texts.
    QVERIFY(!texts.applyFile(languageFolder() + QStringLiteral("/Broken.lng")));
    QCOMPARE(texts.text(0), QStringLiteral("Begin"));
}

QTEST_APPLESS_MAIN(TestLanguage)
#include "tst_language.moc"
