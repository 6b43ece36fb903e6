#include "image/ProjectFixture.h"

#include "foundation/UComon.h"

#include <QDir>
#include <QFile>

namespace {

void Write_Text(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QString Row(const Attrs &defaults, const Attrs &overrides)
{
    Attrs attrs = defaults;
    for (const auto &[name, value] : overrides) {
        auto it = std::find_if(attrs.begin(), attrs.end(),
                               [&name](const auto &a) { return a.first == name; });
        if (it != attrs.end())
            it->second = value;
        else
            attrs.append({name, value});
    }
    QString row = QStringLiteral("<row");
    for (const auto &[name, value] : attrs) {
        if (!value.isNull())
            row += QStringLiteral(" %1=\"%2\"").arg(name, value.toHtmlEscaped());
    }
    return row + QStringLiteral("/>");
}

}  // namespace

ProjectFixture::ProjectFixture()
{
    QDir(m_dir.path()).mkdir(QStringLiteral("bin"));
    UComon::pathProject = m_dir.path();
    UComon::setFiles();
}

void ProjectFixture::writeParGen(const QString &document) const
{
    Write_Text(UComon::fileParGen, document.toUtf8());
}

void ProjectFixture::writeAccess(const QString &document) const
{
    Write_Text(UComon::fileSetAccess, document.toUtf8());
}

QByteArray ProjectFixture::binFile(const QString &name) const
{
    return Read_File(binPath() + QLatin1Char('/') + name);
}

QByteArray ProjectFixture::seedContent(const QString &name)
{
    return "old " + name.toLatin1();
}

void ProjectFixture::seedBanks() const
{
    for (const char *name : {"bank.bin", "bank1.bin", "bank2.bin"})
        Write_Text(binPath() + QLatin1Char('/') + QLatin1String(name),
                   seedContent(QLatin1String(name)));
}

QString ParGen_Doc(const Attrs &elements)
{
    QString doc = QStringLiteral("<Par_Gen>");
    for (const auto &[name, value] : elements)
        doc += QStringLiteral("<%1>%2</%1>").arg(name, value.toHtmlEscaped());
    return doc + QStringLiteral("</Par_Gen><!--SW_VERSION = 1.817-->");
}

QString Read_Row(const Attrs &overrides)
{
    static const Attrs defaults = {
        {"Enable", "Y"},   {"Slave_ID", "1"}, {"Type", "Holding Register"}, {"Address", "0"},
        {"NPoint", "1"},   {"PollTime", "1000"}, {"MaxError", "3"},         {"Position", "0"},
        {"Bit", "0"},      {"Swap", "N"},     {"Swap_Word", "N"},           {"Mnemonic", ""}};
    return Row(defaults, overrides);
}

QString Write_Row(const Attrs &overrides)
{
    static const Attrs defaults = {
        {"Enable", "Y"},    {"Slave_ID", "1"}, {"Type", "Holding Register"}, {"Address", "0"},
        {"NPoint", "1"},    {"PollTime", "1000"}, {"OnChange", "N"},         {"MaxError", "3"},
        {"Position", "0"},  {"Bit", "0"},      {"Swap", "N"},                {"Swap_Word", "N"},
        {"Force_F16", "N"}, {"Mnemonic", ""}};
    return Row(defaults, overrides);
}

QString Access_Doc(const QStringList &readRows, const QStringList &writeRows)
{
    return QStringLiteral("<EtherNetIP_to_Modbus><Modbus_Read>%1</Modbus_Read>"
                          "<Modbus_Write>%2</Modbus_Write></EtherNetIP_to_Modbus>"
                          "<!--SW_VERSION = 1.817-->")
        .arg(readRows.join(QString()), writeRows.join(QString()));
}

QByteArray LE(quint64 value, int width)
{
    QByteArray bytes;
    for (int i = 0; i < width; ++i)
        bytes.append(char(quint8(value >> (8 * i))));
    return bytes;
}

QByteArray Read_File(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
