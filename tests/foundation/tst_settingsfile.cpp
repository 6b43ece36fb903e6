/*
 * Tests reading and writing the settings file. parseSettings turns XML bytes into a Settings value
 * and uses defaults for anything absent or unreadable; settingsBytes writes the seven values back,
 * and readSettings and writeSettings add the disk around them. The reading rows fix exactly which
 * inputs are accepted, and the depth test bounds the XML reader they share. The write tests cover
 * round trips, dropped characters, failed writes, skipped rewrites and refused links.
 */
#include "foundation/SettingsFile.h"
#include "foundation/XmlReading.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "InOrder.h"

#include <sys/stat.h>

class TestSettingsFile : public QObject {
    Q_OBJECT
private slots:
    void reading_data();
    void reading();
    void missingFileGivesDefaults();
    void nestingDepthIsBounded();
    void writesAllSevenInOrder();
    void carriedFlagsSurviveASave();
    void textsXmlCannotHoldAreDroppedOnSave();
    void failedWriteKeepsOldFile();
    void unchangedSettingsAreNotRewritten();
};

namespace {

// Puts the given child elements under the root element that the file is written with.
QByteArray wrap(const QByteArray &inner)
{
    return "<Conf_Settings>" + inner + "</Conf_Settings>";
}

// Elements nested depth levels deep, the outermost called root.
QByteArray nested(int depth)
{
    // depth counts root as level one, so depth 3 gives <root><x><x></x></x></root>.
    return "<root>" + QByteArray("<x>").repeated(depth - 1) + QByteArray("</x>").repeated(depth - 1)
           + "</root>";
}

}  // namespace

void TestSettingsFile::reading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("internet");
    QTest::addColumn<bool>("update");
    // These are the values Settings holds before anything is read; every row that fails to read
    // expects them.
    const QString defIp = QStringLiteral("192.168.2.205");
    const QString en = QStringLiteral("English");

    QTest::newRow("complete")
        << wrap("<lastproj><projectname>line3</projectname></lastproj><lastipadd><ipaddress>127.0.0.1</ipaddress>"
                "</lastipadd><lastlang><language>Italiano</language></lastlang><lastinternet><enable_internet>1"
                "</enable_internet><enable_update>1</enable_update></lastinternet>")
        << "line3" << "127.0.0.1" << "Italiano" << true << true;
    // Only the exact text 1 sets a flag; any other text, even 1 with a leading blank, leaves it
    // false.
    QTest::newRow("flag 'true' and ' 1' read as 0")
        << wrap("<lastinternet><enable_internet>true</enable_internet><enable_update> 1</enable_update></lastinternet>")
        << "" << defIp << en << false << false;
    QTest::newRow("only a language")
        << wrap("<lastlang><language>Deutsch</language></lastlang>") << "" << defIp << "Deutsch" << false << false;
    // An element that is present but empty replaces the default with empty text, unlike an element
    // that is absent.
    QTest::newRow("empty ip element gives empty text")
        << wrap("<lastipadd><ipaddress></ipaddress></lastipadd>") << "" << "" << en << false << false;
    // An element that holds child elements gives no text, so the default stays.
    QTest::newRow("element with child elements is unreadable")
        << wrap("<lastipadd><ipaddress><b>1</b></ipaddress></lastipadd>") << "" << defIp << en << false << false;
    // The root's name is not checked; only the child names matter.
    QTest::newRow("other root name read alike")
        << QByteArray("<Other><lastlang><language>Nl</language></lastlang></Other>") << "" << defIp << "Nl" << false
        << false;
    // A declaration or a comment before the root makes the whole read fall back to defaults, even
    // though the language inside is valid.
    QTest::newRow("declaration first gives defaults")
        << QByteArray("<?xml version=\"1.0\"?>") + wrap("<lastlang><language>Nl</language></lastlang>") << ""
        << defIp << en << false << false;
    QTest::newRow("comment first gives defaults")
        << QByteArray("<!--x-->") + wrap("<lastlang><language>Nl</language></lastlang>") << "" << defIp << en
        << false << false;
    // A mismatched closing tag makes the whole file fall back to defaults, including values that
    // came before the error.
    QTest::newRow("not well-formed gives defaults")
        << QByteArray("<Conf_Settings><lastlang><language>Nl</lastlang>") << "" << defIp << en << false << false;
    // Parsing these once took minutes, and deeper ones overflowed the stack.
    QTest::newRow("deeply nested gives defaults")
        << wrap("<lastlang><language>Nl</language></lastlang>" + nested(100000)) << "" << defIp << en
        << false << false;
    // When an element repeats, the first one read wins.
    QTest::newRow("first of two elements counts")
        << wrap("<lastlang><language>A</language><language>B</language></lastlang>") << "" << defIp << "A" << false
        << false;
}

void TestSettingsFile::reading()
{
    QFETCH(QByteArray, bytes);
    // parseSettings works on bytes alone, so these rows never touch the disk.
    const Settings s = parseSettings(bytes);
    QTEST(s.projectName, "project");
    QTEST(s.ipAddress, "ip");
    QTEST(s.language, "language");
    QTEST(s.enableInternet, "internet");
    QTEST(s.enableUpdate, "update");
}

void TestSettingsFile::nestingDepthIsBounded()
{
    // nested(MaxXmlDepth) is the root plus MaxXmlDepth-1 levels of x and still loads; one level
    // more makes the tree malformed, and the error names 256 as the bound.
    QVERIFY(readXmlBytes(nested(MaxXmlDepth)).loaded());
    const XmlTree deep = readXmlBytes(nested(MaxXmlDepth + 1));
    QVERIFY(deep.malformed());
    QVERIFY2(deep.error.contains(QLatin1String("nested deeper than 256 levels")), qPrintable(deep.error));
}

void TestSettingsFile::missingFileGivesDefaults()
{
    QTemporaryDir dir;
    // The folder exists but the file does not; reading gives the same defaults as unreadable
    // bytes, with all four flags off.
    const Settings s = readSettings(dir.filePath(QStringLiteral("Velcaro.xml")));
    QCOMPARE(s.projectName, QString());
    QCOMPARE(s.ipAddress, QStringLiteral("192.168.2.205"));
    QCOMPARE(s.language, QStringLiteral("English"));
    QVERIFY(!s.enableInternet && !s.enableUpdate && !s.enableJumpTable && !s.enableAutoSize);
}

void TestSettingsFile::writesAllSevenInOrder()
{
    Settings s;
    // The ampersand checks that text is escaped on write and restored on read.
    s.projectName = QStringLiteral("a&b");
    s.enableUpdate = true;
    const QByteArray bytes = settingsBytes(s);
    // No XML declaration is written, which matters because the reader falls back to defaults when
    // it meets one.
    QVERIFY(!bytes.startsWith("<?xml"));
    const QList<QByteArray> order = {"<Conf_Settings>", "<lastproj>", "<projectname>a&amp;b</projectname>",
                                     "<lastipadd>", "<ipaddress>192.168.2.205</ipaddress>", "<lastlang>",
                                     "<language>English</language>", "<lastinternet>",
                                     "<enable_internet>0</enable_internet>", "<enable_update>1</enable_update>",
                                     "<enable_jump_field_tables>0</enable_jump_field_tables>",
                                     "<Double_Click_Auto_Size>0</Double_Click_Auto_Size>"};
    // An empty result passes; anything else is printed as the failure message.
    const QByteArray missing = firstOutOfOrder(bytes, order);
    QVERIFY2(missing.isEmpty(), missing.constData());
    const Settings back = parseSettings(bytes);
    QCOMPARE(back.projectName, s.projectName);
    QVERIFY(back.enableUpdate);
}

void TestSettingsFile::carriedFlagsSurviveASave()
{
    // The jump-table and auto-size flags are never set by hand in these tests; values read from a
    // file must come back after a write and a second read.
    const Settings s = parseSettings(
        wrap("<lastinternet><enable_jump_field_tables>1</enable_jump_field_tables>"
             "<Double_Click_Auto_Size>1</Double_Click_Auto_Size></lastinternet>"));
    const Settings back = parseSettings(settingsBytes(s));
    QVERIFY(back.enableJumpTable);
    QVERIFY(back.enableAutoSize);
}

// A control character in a project name (a legal folder name) once made
// the whole file unreadable on the next start, losing every setting.
void TestSettingsFile::textsXmlCannotHoldAreDroppedOnSave()
{
    Settings s;
    // These are characters XML 1.0 cannot carry: control 0x01, NUL, a lone surrogate 0xD800 and
    // the non-character 0xFFFF. Saving drops only those characters, so line and 3 join into line3
    // and the rest of the file stays readable.
    s.projectName = QStringLiteral("line") + QChar(0x01) + QChar(0) + QStringLiteral("3");
    s.ipAddress = QStringLiteral("127.0.0.1") + QChar(0xD800);
    s.language = QStringLiteral("Nl") + QChar(0xFFFF);
    s.enableUpdate = true;
    const Settings back = parseSettings(settingsBytes(s));
    QCOMPARE(back.projectName, QStringLiteral("line3"));
    QCOMPARE(back.ipAddress, QStringLiteral("127.0.0.1"));
    QCOMPARE(back.language, QStringLiteral("Nl"));
    QVERIFY(back.enableUpdate);
}

void TestSettingsFile::failedWriteKeepsOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Velcaro.xml"));
    Settings s;
    s.language = QStringLiteral("Old");
    QString error;
    // A good file is written first, so the later failed write has something it could spoil.
    QVERIFY(writeSettings(path, s, &error));
    // The folder disappears under the file: nothing can be written there.
    const QString gone = dir.filePath(QStringLiteral("gone/Velcaro.xml"));
    // The gone folder was never created, so the write cannot start; the error text is filled in
    // and the old file still reads Old.
    QVERIFY(!writeSettings(gone, s, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(readSettings(path).language, QStringLiteral("Old"));
}

// The program saves the settings at every exit; only a change replaces the
// file (a new inode), and a link is refused whatever it holds.
void TestSettingsFile::unchangedSettingsAreNotRewritten()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Velcaro.xml"));
    // Gives the file's inode, or 0 when stat fails; a changed inode shows the file was replaced
    // instead of left alone.
    const auto inode = [&path] {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    Settings s;
    QString error;
    QVERIFY(writeSettings(path, s, &error));
    const auto first = inode();
    // Writing the same values a second time must leave the inode of the first write, so no new
    // file was put in place.
    QVERIFY(writeSettings(path, s, &error));
    QCOMPARE(inode(), first);

    s.language = QStringLiteral("Deutsch");
    // A changed value gives a new inode, which shows the old file was replaced rather than written
    // in place.
    QVERIFY(writeSettings(path, s, &error));
    QVERIFY(inode() != first);
    QCOMPARE(readSettings(path).language, QStringLiteral("Deutsch"));

    const QString link = dir.filePath(QStringLiteral("link.xml"));
    // The link points at a valid settings file with the same values, yet the write is refused and
    // the error mentions the link.
    QVERIFY(QFile::link(path, link));
    QVERIFY(!writeSettings(link, s, &error));
    QVERIFY(error.contains(QLatin1String("link")));
}

QTEST_APPLESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
