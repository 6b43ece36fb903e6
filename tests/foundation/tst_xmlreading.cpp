// The reading layer under every file reader: what it refuses, and how.

#include "foundation/XmlReading.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Joins `times` copies of `part` into one array, reserving the full size first so appending never
// reallocates. A `times` of zero gives an empty array. For example, `repeated("<a/>", 3)` is
// `<a/><a/><a/>`, which is 12 bytes.
QByteArray repeated(const QByteArray &part, int times)
{
    QByteArray bytes;
    bytes.reserve(part.size() * times);
    for (int i = 0; i < times; ++i)
        bytes += part;
    return bytes;
}

// Nests `depth` elements named `a`: all start tags first, then all end tags, so `nested(2)` is
// `<a><a></a></a>`. Each start tag is 3 bytes wide. The start tag at level n therefore begins at
// column 3·(n−1)+1.
QByteArray nested(int depth)
{
    return repeated("<a>", depth) + repeated("</a>", depth);
}

// Returns true only if the file opens and every byte is written. A short write counts as failure.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

// Each `_data` slot fills rows that QTest feeds, one by one, to the slot of the same name without
// the suffix.
class TstXmlReading : public QObject {
    Q_OBJECT
private slots:
    void hostileFiles_data();
    void hostileFiles();
    void hostileBytes_data();
    void hostileBytes();
    void values_data();
    void values();
    void malformedKeepsTheNodesBeforeTheFault();
};

// What stands at the path, and what reading it gives.
void TstXmlReading::hostileFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<LoadStatus>("status");
    QTest::addColumn<QString>("error");
    // A link whose target does not exist reads as Missing with no message, just like an absent
    // path.
    QTest::newRow("nothing") << "missing" << LoadStatus::Missing << "";
    QTest::newRow("link to nothing") << "dangling link" << LoadStatus::Missing << "";
    QTest::newRow("folder") << "folder" << LoadStatus::Malformed << "it is a folder, not a file";
    QTest::newRow("FIFO") << "fifo" << LoadStatus::Malformed << "it is a FIFO, not a file";
    // The link is followed, and the device is refused by its kind.
    QTest::newRow("link to /dev/zero") << "dev zero" << LoadStatus::Malformed << "it is a device, not a file";
    QTest::newRow("unreadable") << "unreadable" << LoadStatus::Malformed << "it cannot be read: Permission denied";
    // The limit is inclusive: a file of exactly `MaxReadFileBytes` loads, and one byte more is
    // refused.
    QTest::newRow("one byte over the limit")
        << "oversized" << LoadStatus::Malformed
        << "it is larger than the 16 MiB a file read by the configurator may have";
    QTest::newRow("exactly the limit") << "at limit" << LoadStatus::Loaded << "";
}

// Builds the kind of path named in the row inside a fresh temporary folder. It then checks that
// `readXmlFile` and `readBoundedFile` report the same status and the same message. The row
// "missing" matches no branch, so nothing is created at the path.
void TstXmlReading::hostileFiles()
{
    QFETCH(QString, kind);
    QFETCH(LoadStatus, status);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ParGen.xml"));
    if (kind == QLatin1String("dangling link")) {
        // The link points to `gone` inside the folder, which is never created.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone")), path));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == QLatin1String("fifo")) {
        // Opening it would wait for a writer that never comes.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("dev zero")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (kind == QLatin1String("unreadable")) {
        // The permission check does not stop root, so this row cannot fail as expected and is
        // skipped.
        if (::geteuid() == 0)
            QSKIP("root reads a file whatever its permissions");
        QVERIFY(writeBytes(path, "<r/>"));
        // Only the owner-write bit is left, so opening for reading fails with EACCES, whose text
        // ends the expected message.
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    } else if (kind == QLatin1String("oversized") || kind == QLatin1String("at limit")) {
        // A root element padded with blanks to the size wanted.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Blanks after the root element are legal XML. The file's size is therefore the only thing
        // that separates the two rows.
        const qint64 size = MaxReadFileBytes + (kind == QLatin1String("oversized") ? 1 : 0);
        QVERIFY(file.write("<r/>") == 4);
        // `file` is destroyed when this block ends. That flushes and closes it before
        // `readXmlFile` reads the path.
        QVERIFY(file.write(QByteArray(size - 4, ' ')) == size - 4);
    }
    const XmlTree tree = readXmlFile(path);
    QCOMPARE(tree.status, status);
    QCOMPARE(tree.error, error);
    // A root exists exactly when the status is Loaded.
    QCOMPARE(tree.root().isNull(), status != LoadStatus::Loaded);

    const FileBytes file = readBoundedFile(path);
    QCOMPARE(file.status, status);
    QCOMPARE(file.error, error);
}

// Texts refused by the parser or by the bounds, each with its message.
void TstXmlReading::hostileBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<QString>("error");
    // `repeated` with 200000 `<a/>` plus the root stays under the count. 300000 tags, or 300000
    // attributes on one element, pass it. Tags and attributes share one count.
    QTest::newRow("200000 empty elements") << "<r>" + repeated("<a/>", 200000) + "</r>" << true << "";
    QTest::newRow("300000 empty elements")
        << "<r>" + repeated("<a/>", 300000) + "</r>" << false << "it holds more than 262144 tags and attributes";
    QTest::newRow("300000 attributes")
        << "<r" + repeated(" a=''", 300000) + "/>" << false << "it holds more than 262144 tags and attributes";
    // The 257th start tag begins at column 3·256+1 = 769, which is where the depth fault is
    // reported.
    QTest::newRow("256 levels") << nested(MaxXmlDepth) << true << "";
    QTest::newRow("257 levels") << nested(MaxXmlDepth + 1) << false
                                << "elements nested deeper than 256 levels (line 1, column 769)";
    QTest::newRow("byte that is not UTF-8") << QByteArray("<r>\n <a>x\xFFy</a>\n</r>") << false
                                            << "a byte that is not a character of UTF-8 XML (line 2, column 6)";
    // `<r>` fills columns 1 to 3. The lead byte 0xC3 at column 4 has no continuation byte after
    // it.
    QTest::newRow("truncated UTF-8 sequence") << QByteArray("<r>\xC3</r>") << false
                                              << "a byte that is not a character of UTF-8 XML (line 1, column 4)";
    // 0x01 is valid UTF-8 but is not an XML character, and it gets the same message.
    QTest::newRow("control character") << QByteArray("<r>\n\x01</r>") << false
                                       << "a byte that is not a character of UTF-8 XML (line 2, column 1)";
    QTest::newRow("mismatched end tag") << QByteArray("<r>\n  <a></b>\n</r>") << false
                                        << "Start-end tags mismatch (line 2, column 8)";
    QTest::newRow("unclosed root") << QByteArray("<r>\n<a/>") << false << "Start-end tags mismatch (line 2, column 4)";
    QTest::newRow("second root") << QByteArray("<r/>\n<s/>") << false
                                 << "extra content after the root element (line 2, column 1)";
    QTest::newRow("text after the root") << QByteArray("<r/>tail") << false
                                         << "text outside the root element (line 1, column 5)";
    QTest::newRow("empty") << QByteArray() << false << "no root element (line 1, column 1)";
    QTest::newRow("comment alone") << QByteArray("<!--c-->\n") << false << "no root element (line 2, column 1)";
    // The same 0xE4 byte loads under a declared ISO-8859-1 and is refused without a declaration,
    // so undeclared text is read as UTF-8.
    QTest::newRow("ISO-8859-1 declared")
        << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r><a>\xE4</a></r>") << true << "";
    QTest::newRow("ISO-8859-1 undeclared") << QByteArray("<r>\n<a>\xE4</a></r>") << false
                                           << "a byte that is not a character of UTF-8 XML (line 2, column 4)";
    // An encoding the reader does not know is refused with a message that carries no line or
    // column.
    QTest::newRow("encoding not known")
        << QByteArray("<?xml version=\"1.0\" encoding=\"no-such-code\"?><r/>") << false
        << "the encoding no-such-code is not known";
}

// Only Loaded and Malformed can come from bytes. Missing belongs to paths alone.
void TstXmlReading::hostileBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, loads);
    QFETCH(QString, error);
    const XmlTree tree = readXmlBytes(bytes);
    QCOMPARE(tree.status, loads ? LoadStatus::Loaded : LoadStatus::Malformed);
    QCOMPARE(tree.error, error);
}

// The value of the child a of the root under the reading rule.
void TstXmlReading::values_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // `childTextDef` returns its third argument when the rule gives no value, so "(none)" marks
    // those rows.
    QTest::addColumn<QString>("value");  // "(none)" when the rule gives no value
    const QString none = QStringLiteral("(none)");
    QTest::newRow("plain") << QByteArray("<r><a>x y</a></r>") << "x y";
    QTest::newRow("first of two") << QByteArray("<r><a>1</a><a>2</a></r>") << "1";
    QTest::newRow("root of any name") << QByteArray("<whatever><a>1</a></whatever>") << "1";
    // Text made only of whitespace reads as empty. Blanks around other text are kept, so values
    // are never trimmed.
    QTest::newRow("whitespace only reads empty") << QByteArray("<r><a> \n\t </a></r>") << "";
    QTest::newRow("blanks around text kept") << QByteArray("<r><a> x </a></r>") << " x ";
    // CDATA, predefined entities and character references merge into plain text. `&#65;` reads as
    // A.
    QTest::newRow("CDATA") << QByteArray("<r><a>x<![CDATA[<y>]]></a></r>") << "x<y>";
    QTest::newRow("predefined entities") << QByteArray("<r><a>&lt;&amp;&#65;</a></r>") << "<&A";
    // A comment or a child element inside `a` means no value. Text alone counts.
    QTest::newRow("comment inside") << QByteArray("<r><a>1<!--c--></a></r>") << none;
    QTest::newRow("element inside") << QByteArray("<r><a><b/></a></r>") << none;
    // Names match case-sensitively.
    QTest::newRow("name differs in case") << QByteArray("<r><A>1</A></r>") << none;
    // These two documents load, yet the rule finds no child `a`. A DOCTYPE before the root does
    // not have this effect.
    QTest::newRow("declaration before the root") << QByteArray("<?xml version=\"1.0\"?><r><a>1</a></r>") << none;
    QTest::newRow("comment before the root") << QByteArray("<!--c--><r><a>1</a></r>") << none;
    QTest::newRow("DOCTYPE skipped") << QByteArray("<!DOCTYPE r><r><a>1</a></r>") << "1";
    // An entity declared in the internal subset is not expanded. Its reference comes back
    // literally.
    QTest::newRow("declared entity not expanded")
        << QByteArray("<!DOCTYPE r [<!ENTITY e \"xxxxxxxx\">]><r><a>&e;</a></r>") << "&e;";
    // A byte order mark at the very start of the bytes is dropped, while the value's own
    // characters are kept.
    QTest::newRow("UTF-8 byte order mark") << QByteArray("\xEF\xBB\xBF<r><a>\xC3\xA4</a></r>") << QString::fromUtf8("\xC3\xA4");
    // A U+FEFF that begins a value belongs to the value (found by fuzzing:
    // a saved name came back without it).
    QTest::newRow("value starting with U+FEFF")
        << QByteArray("<r><a>\xEF\xBB\xBF\xEF\xBB\xBFx</a></r>") << QString(QChar(0xFEFF)) + QChar(0xFEFF) + u'x';
}

void TstXmlReading::values()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, value);
    const XmlTree tree = readXmlBytes(bytes);
    // On failure, the reader's message is printed.
    QVERIFY2(tree.loaded(), qPrintable(tree.error));
    QCOMPARE(childTextDef(tree.root(), QStringLiteral("a"), QStringLiteral("(none)")), value);
}

// The access table keeps the rows before a fault; so the tree keeps them too.
void TstXmlReading::malformedKeepsTheNodesBeforeTheFault()
{
    // The input ends inside the unclosed `<b>`. The tree is Malformed and `root()` is null, but
    // `partialRoot()` still holds `a`, whose text is read with an empty default.
    const XmlTree tree = readXmlBytes("<r><a>1</a><b>");
    QVERIFY(tree.malformed());
    QVERIFY(tree.root().isNull());
    QCOMPARE(childTextDef(tree.partialRoot(), QStringLiteral("a"), {}), QStringLiteral("1"));
}

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TstXmlReading)
#include "tst_xmlreading.moc"
