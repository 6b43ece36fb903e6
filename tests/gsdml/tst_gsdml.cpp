// The GSDML document and its file name.

#include "image/ProjectFixture.h"

#include "gsdml/GsdmlWriter.h"

#include <QDomDocument>
#include <QtTest>

namespace {

// The three bytes that the written document begins with. `parsed` and `textLayout` skip exactly
// this many.
const QByteArray Bom("\xEF\xBB\xBF");

// Writes the project's document to out.xml in the project folder and returns the bytes at that
// path. A failed write only logs its reason, so the calling comparison fails with the cause
// visible in the output.
QByteArray documentFor(const ProjectFixture &project)
{
    const QString path = project.path() + QStringLiteral("/out.xml");
    QString error;
    if (!writeGsdmlFile(project.project(), path, &error))
        qWarning("%s", qPrintable(error));
    return fileBytes(path);
}

// The document parsed once the byte-order mark is removed.
QDomDocument parsed(const QByteArray &bytes)
{
    // Drops the first `Bom.size()` bytes whatever they are. A parse failure logs its line and
    // message and returns the document as it stands, so later lookups find null elements with
    // empty attributes.
    QDomDocument doc;
    QString message;
    int line = 0;
    if (!doc.setContent(bytes.mid(Bom.size()), &message, &line))
        qWarning("line %d: %s", line, qPrintable(message));
    return doc;
}

QDomElement first(const QDomDocument &doc, const QString &tag)
{
    // Searches the whole document and returns the first match. If there is none, it returns a null
    // element, whose `attribute()` is empty.
    return doc.elementsByTagName(tag).item(0).toElement();
}

}  // namespace

class TstGsdml : public QObject {
    Q_OBJECT

private slots:
    void fileName_data();
    void fileName();
    void lengthsFromParGen();
    void valuesRead_data();
    void valuesRead();
    void stationName_data();
    void stationName();
    void textLayout();
    void rootStartTag();
    void sameAsReferenceDocument();
    void malformedParGenWritesNothing();
    void unwritableTargetGivesReason();
};

// A user part that is empty or only blanks adds nothing. Any other part is joined with an
// underscore, without trimming and without doubling a leading underscore, so `_abc` stays `_abc`.
// The date is written as year, month, day: 31 Dec 2023 gives 20231231.
void TstGsdml::fileName_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("expected");
    const QDate d(2024, 3, 5);
    QTest::newRow("empty") << QString() << d << QStringLiteral("GSDML-V2.31-Norvane-QD7240-20240305.xml");
    QTest::newRow("blanks") << QStringLiteral("   ") << d << QStringLiteral("GSDML-V2.31-Norvane-QD7240-20240305.xml");
    QTest::newRow("plain") << QStringLiteral("line3") << d << QStringLiteral("GSDML-V2.31-Norvane-QD7240_line3-20240305.xml");
    QTest::newRow("underscore kept") << QStringLiteral("_abc") << d << QStringLiteral("GSDML-V2.31-Norvane-QD7240_abc-20240305.xml");
    QTest::newRow("blank kept") << QStringLiteral(" abc") << d << QStringLiteral("GSDML-V2.31-Norvane-QD7240_ abc-20240305.xml");
    QTest::newRow("end of year") << QString() << QDate(2023, 12, 31) << QStringLiteral("GSDML-V2.31-Norvane-QD7240-20231231.xml");
}

void TstGsdml::fileName()
{
    QFETCH(QString, user);
    QFETCH(QDate, date);
    QFETCH(QString, expected);
    QCOMPARE(gsdmlFileName(user, date), expected);
}

// Input data go from the converter to the controller: NB_OUT; output data
// the other way: NB_IN.
void TstGsdml::lengthsFromParGen()
{
    ProjectFixture project;
    // NB_IN and NB_OUT are given different values, so a swap of the two lengths would show in the
    // comparison.
    project.writeParGen(parGenDocument({{"MODBUS_MASTER_NB_IN", "32"}, {"MODBUS_MASTER_NB_OUT", "64"}}));
    const QDomDocument doc = parsed(documentFor(project));
    QCOMPARE(first(doc, QStringLiteral("Input")).firstChildElement().attribute(QStringLiteral("Length")),
             QStringLiteral("64"));
    QCOMPARE(first(doc, QStringLiteral("Output")).firstChildElement().attribute(QStringLiteral("Length")),
             QStringLiteral("32"));
}

// What the reader makes of ParGen.xml, before any document is built.
void TstGsdml::valuesRead_data()
{
    QTest::addColumn<QString>("parGen");
    // LoadStatus is compared as an int.
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("inputLength");
    QTest::addColumn<int>("outputLength");
    QTest::addColumn<QString>("stationName");
    // An absent file gives Missing with both lengths at 512 and the name SERIAL.
    QTest::newRow("no file") << QString() << int(LoadStatus::Missing) << 512 << 512 << QStringLiteral("SERIAL");
    // The `$` prefix marks hexadecimal: `$20` is 32. It lands in `inputLength`, which is read from
    // NB_OUT.
    QTest::newRow("all three")
        << parGenDocument({{"MODBUS_MASTER_NB_IN", "16"}, {"MODBUS_MASTER_NB_OUT", "$20"}, {"PROFINET_NAME_STA", "gw"}})
        << int(LoadStatus::Loaded) << 32 << 16 << QStringLiteral("gw");
    // A length that is not a number, or is empty, falls back to 512 on its own, and the status
    // stays Loaded.
    QTest::newRow("lengths not numbers")
        << parGenDocument({{"MODBUS_MASTER_NB_IN", "x"}, {"MODBUS_MASTER_NB_OUT", ""}})
        << int(LoadStatus::Loaded) << 512 << 512 << QStringLiteral("SERIAL");
    // A file that does not parse is Malformed and keeps every default. Its message begins "not
    // readable as XML: ".
    QTest::newRow("not XML") << QStringLiteral("<Par_Gen>") << int(LoadStatus::Malformed) << 512 << 512
                             << QStringLiteral("SERIAL");
}

void TstGsdml::valuesRead()
{
    QFETCH(QString, parGen);
    QFETCH(int, status);
    QFETCH(int, inputLength);
    QFETCH(int, outputLength);
    QFETCH(QString, stationName);
    ProjectFixture project;
    // A null string means the test writes no ParGen.xml at all.
    if (!parGen.isNull())
        project.writeParGen(parGen);
    const Loaded<GsdmlValues> values = readGsdmlValues(project.project().parameterFile());
    QCOMPARE(int(values.status), status);
    QCOMPARE(values.value.inputLength, inputLength);
    QCOMPARE(values.value.outputLength, outputLength);
    QCOMPARE(values.value.stationName, stationName);
    if (values.malformed())
        QVERIFY2(values.error.startsWith(QStringLiteral("not readable as XML: ")), qPrintable(values.error));
    else
        QVERIFY(values.error.isEmpty());
}

void TstGsdml::stationName_data()
{
    QTest::addColumn<QString>("parGen");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no file") << QString() << QStringLiteral("SERIAL");
    QTest::newRow("element missing") << parGenDocument({{"MODBUS_MASTER_NB_IN", "8"}}) << QStringLiteral("SERIAL");
    // A name of only blanks falls back to SERIAL, but a name that merely starts with a blank is
    // kept whole.
    QTest::newRow("blank") << parGenDocument({{"PROFINET_NAME_STA", "   "}}) << QStringLiteral("SERIAL");
    QTest::newRow("leading blank kept") << parGenDocument({{"PROFINET_NAME_STA", " plc1"}}) << QStringLiteral(" plc1");
    // The name must be escaped when written and unescaped by QDom to compare equal.
    QTest::newRow("characters of XML") << parGenDocument({{"PROFINET_NAME_STA", "a&b<c>\"d'"}})
                                       << QStringLiteral("a&b<c>\"d'");
    QTest::newRow("not ASCII") << parGenDocument({{"PROFINET_NAME_STA", QString::fromUtf8("st\xC3\xA4tion")}})
                               << QString::fromUtf8("st\xC3\xA4tion");
    // `textLayout` allows only ASCII after the mark, so a name like this must be written as
    // character references and still read back unchanged.
    QTest::newRow("beyond the basic plane") << parGenDocument({{"PROFINET_NAME_STA", QString::fromUtf8("a\xF0\x9F\x98\x80")}})
                                            << QString::fromUtf8("a\xF0\x9F\x98\x80");
}

// The name stands in both station attributes and reads back unchanged.
void TstGsdml::stationName()
{
    QFETCH(QString, parGen);
    QFETCH(QString, expected);
    ProjectFixture project;
    if (!parGen.isNull())
        project.writeParGen(parGen);
    const QDomElement dap = first(parsed(documentFor(project)), QStringLiteral("DeviceAccessPointItem"));
    QCOMPARE(dap.attribute(QStringLiteral("DNS_CompatibleName")), expected);
    QCOMPARE(dap.attribute(QStringLiteral("ImplementationType")), expected);
}

void TstGsdml::textLayout()
{
    ProjectFixture project;
    const QByteArray bytes = documentFor(project);
    // The mark comes first, then a declaration naming iso-8859-1, followed by CRLF.
    QVERIFY(bytes.startsWith(Bom + "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n"));
    QVERIFY(bytes.endsWith("</ISO15745Profile>\r\n"));
    // Every `\n` and every `\r` belongs to a CRLF pair, so no line ends any other way.
    QCOMPARE(bytes.count("\n"), bytes.count("\r\n"));
    QCOMPARE(bytes.count("\r"), bytes.count("\r\n"));
    for (char c : bytes.mid(Bom.size()))
        QVERIFY(quint8(c) < 0x80);
}

void TstGsdml::rootStartTag()
{
    ProjectFixture project;
    // Splitting on `\n` leaves each `\r` on its line, so the expected root start tag ends with
    // one. `value(2)` is empty if there are fewer than three lines.
    const QList<QByteArray> lines = documentFor(project).split('\n');
    QCOMPARE(lines.value(2),
             QByteArray("<ISO15745Profile xmlns=\"http://www.profibus.com/GSDML/2003/11/DeviceProfile\" "
                        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                        "xsi:schemaLocation=\"http://www.profibus.com/GSDML/2003/11/DeviceProfile "
                        "..\\xsd\\GSDML-DeviceProfile-v2.31.xsd\">\r"));
}

// The whole document of a project without ParGen.xml, kept as a file.
void TstGsdml::sameAsReferenceDocument()
{
    ProjectFixture project;
    // The expected file lies under the folder named by `QX_TEST_SOURCE_DIR`. The emptiness check
    // keeps a missing file from matching an empty document.
    const QByteArray expected = fileBytes(qEnvironmentVariable("QX_TEST_SOURCE_DIR")
                                          + QStringLiteral("/gsdml/data/GSDML-defaults.xml"));
    QVERIFY(!expected.isEmpty());
    QCOMPARE(documentFor(project), expected);
}

void TstGsdml::malformedParGenWritesNothing()
{
    ProjectFixture project;
    project.writeParGen(QStringLiteral("<Par_Gen>"));
    const QString out = project.path() + QStringLiteral("/out.xml");
    QString error;
    // ParGen.xml is read and refused before out.xml is created. The message is prefixed with the
    // parameter file's path.
    QVERIFY(!writeGsdmlFile(project.project(), out, &error));
    QVERIFY2(error.startsWith(project.project().parameterFile() + QStringLiteral(": not readable as XML: ")),
             qPrintable(error));
    QVERIFY(!QFile::exists(out));
}

void TstGsdml::unwritableTargetGivesReason()
{
    ProjectFixture project;
    // The folder does not exist, so the target cannot be opened.
    const QString out = project.path() + QStringLiteral("/no-such-folder/out.xml");
    QString error;
    QVERIFY(!writeGsdmlFile(project.project(), out, &error));
    QVERIFY2(error.startsWith(out + QStringLiteral(": cannot be written: ")), qPrintable(error));
    // `": cannot be written: "` is 21 characters long. Requiring more than 22 beyond the path
    // means at least two characters of reason follow it.
    QVERIFY(error.size() > out.size() + 22);
}

QTEST_GUILESS_MAIN(TstGsdml)
#include "tst_gsdml.moc"
