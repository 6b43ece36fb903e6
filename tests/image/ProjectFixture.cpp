/*
 * Builds temporary project folders for the tests, along with the XML documents and byte strings
 * the tests write into them. Each ProjectFixture owns a temporary folder with an empty bin
 * subfolder, and the folder lasts as long as the object. writeParGen, writeAccess and
 * copyProjectFiles fill the project files that Project::fromFolder names for that folder, while
 * binFile and seedBanks read and seed the bin subfolder. The free functions build ParGen and
 * access-table text; request rows start from per-list defaults and then take the caller's
 * overrides.
 */
#include "image/ProjectFixture.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

// A failed open is ignored, so a path inside a missing folder leaves no file and raises no error.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// An override with a name that is already present replaces that value in place and keeps the
// attribute order; any other name is appended at the end. A null value then drops the attribute,
// but an empty value is still written, for example Mnemonic="". Values are HTML-escaped, so a
// quote inside a value cannot end the attribute early.
QString rowElement(const NameValues &defaults, const NameValues &overrides)
{
    NameValues attributes = defaults;
    for (const auto &[name, value] : overrides) {
        auto it = std::find_if(attributes.begin(), attributes.end(),
                               [&name](const auto &a) { return a.first == name; });
        if (it != attributes.end())
            it->second = value;
        else
            attributes.append({name, value});
    }
    QString row = QStringLiteral("<row");
    for (const auto &[name, value] : attributes) {
        if (!value.isNull())
            row += QStringLiteral(" %1=\"%2\"").arg(name, value.toHtmlEscaped());
    }
    return row + QStringLiteral("/>");
}

}  // namespace

ProjectFixture::ProjectFixture()
{
    QDir(m_dir.path()).mkdir(QStringLiteral("bin"));
}

void ProjectFixture::writeParGen(const QString &document) const
{
    writeBytes(project().parameterFile(), document.toUtf8());
}

void ProjectFixture::writeAccess(const QString &document) const
{
    writeBytes(project().accessFile(), document.toUtf8());
}

// Source files that do not exist are skipped. QFile::copy does not overwrite, so if a project file
// was already written here the call returns false.
bool ProjectFixture::copyProjectFiles(const QString &folder) const
{
    const Project source = Project::fromFolder(folder);
    const Project target = project();
    const std::pair<QString, QString> files[] = {{source.parameterFile(), target.parameterFile()},
                                                 {source.accessFile(), target.accessFile()}};
    for (const auto &[from, to] : files) {
        if (QFile::exists(from) && !QFile::copy(from, to))
            return false;
    }
    return true;
}

QByteArray ProjectFixture::binFile(const QString &name) const
{
    return fileBytes(binPath() + QLatin1Char('/') + name);
}

QByteArray ProjectFixture::seedContent(const QString &name)
{
    // For example "old bank1.bin", so each seeded file holds distinct bytes that a test can check
    // after an overwrite.
    return "old " + name.toLatin1();
}

void ProjectFixture::seedBanks() const
{
    for (const char *name : {"bank.bin", "bank1.bin", "bank2.bin"})
        writeBytes(binPath() + QLatin1Char('/') + QLatin1String(name), seedContent(QLatin1String(name)));
}

QString parGenDocument(const NameValues &elements)
{
    QString doc = QStringLiteral("<Par_Gen>");
    for (const auto &[name, value] : elements)
        doc += QStringLiteral("<%1>%2</%1>").arg(name, value.toHtmlEscaped());
    return doc + QStringLiteral("</Par_Gen><!--SW_VERSION = 1.817-->");
}

QString readRequestRow(const NameValues &overrides)
{
    static const NameValues defaults = {
        {"Enable", "Y"},   {"Slave_ID", "1"}, {"Type", "Holding Register"}, {"Address", "0"},
        {"NPoint", "1"},   {"PollTime", "1000"}, {"MaxError", "3"},         {"Position", "0"},
        {"Bit", "0"},      {"Swap", "N"},     {"Swap_Word", "N"},           {"Mnemonic", ""}};
    return rowElement(defaults, overrides);
}

QString writeRequestRow(const NameValues &overrides)
{
    static const NameValues defaults = {
        {"Enable", "Y"},    {"Slave_ID", "1"}, {"Type", "Holding Register"}, {"Address", "0"},
        {"NPoint", "1"},    {"PollTime", "1000"}, {"OnChange", "N"},         {"MaxError", "3"},
        {"Position", "0"},  {"Bit", "0"},      {"Swap", "N"},                {"Swap_Word", "N"},
        {"Force_F16", "N"}, {"Mnemonic", ""}};
    return rowElement(defaults, overrides);
}

QString accessDocument(const QStringList &readRows, const QStringList &writeRows)
{
    return QStringLiteral("<EtherNetIP_to_Modbus><Modbus_Read>%1</Modbus_Read>"
                          "<Modbus_Write>%2</Modbus_Write></EtherNetIP_to_Modbus>"
                          "<!--SW_VERSION = 1.817-->")
        .arg(readRows.join(QString()), writeRows.join(QString()));
}

// Puts the lowest byte first and gives exactly width bytes: littleEndian(0x1234, 3) gives 34 12
// 00.
QByteArray littleEndian(quint64 value, int width)
{
    QByteArray bytes;
    for (int i = 0; i < width; ++i)
        bytes.append(char(quint8(value >> (8 * i))));
    return bytes;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A failed open and an empty file both give an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
