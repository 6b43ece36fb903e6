/*
 * Turns a converter configuration into a process-image map and shows both images as text. Each
 * request becomes an access-table row: function codes 1 to 4 go to the read list and the rest to
 * the write list, in the configuration's order. The image sizes and the two field bytes are added
 * before ProcessImageMap::build runs. imageDumpText then walks each image byte by byte and asks
 * the map who uses each byte. outputImageFromFile reads a file's content as hex text when it
 * parses as such, and as raw bytes otherwise.
 */
#include "converter/ImageDump.h"

#include "access/AccessTable.h"
#include "access/ProcessImageExport.h"
#include "foundation/TextTable.h"

#include <QStringList>

#include <cctype>
#include <optional>

namespace {

// The type text of the access table that gives a function code.
QString typeText(quint8 functionCode)
{
    // Codes 1, 5 and 15 all give "Coil Status", so a write is listed under the type of the data it
    // touches. Any code not listed here, including 3, 6 and 16, gives "Holding Register".
    switch (functionCode) {
    case 1:
    case 5:
    case 15:
        return QStringLiteral("Coil Status");
    case 2:
        return QStringLiteral("Input Status");
    case 4:
        return QStringLiteral("Input Register");
    default:
        return QStringLiteral("Holding Register");
    }
}

// Every field is the request's number as decimal text; the other fields stay as blankAccessRow
// leaves them.
AccessRow rowOf(const ModbusRequest &r)
{
    AccessRow row = blankAccessRow();
    row.slaveId = QString::number(r.slaveId);
    row.type = typeText(r.functionCode);
    row.address = QString::number(r.address);
    row.nPoint = QString::number(r.pointCount);
    row.pollTime = QString::number(r.pollTime);
    row.maxError = QString::number(r.maxErrors);
    row.position = QString::number(r.position);
    row.bit = QString::number(r.startBit);
    return row;
}

QString areaWord(ProcessArea area)
{
    return area == ProcessArea::Input ? QStringLiteral("input") : QStringLiteral("output");
}

QString byteLine(ProcessArea area, const QString &bytes, quint8 value, const QString &names)
{
    return QStringLiteral("%1 %2  %3  %4")
        .arg(areaWord(area), -6)
        .arg(bytes, 9)
        .arg(value, 2, 16, QLatin1Char('0'))
        .arg(names);
}

void appendArea(QStringList &lines, const ProcessImageMap &map, ProcessArea area, const QByteArray &image,
                const TextTable &texts)
{
    lines.append(QStringLiteral("%1 image, %2 bytes").arg(areaWord(area)).arg(image.size()));
    const int size = int(image.size());
    // The body moves byte forward by one for a byte that has its own line, or past a whole run of
    // free zero bytes.
    for (int byte = 0; byte < size;) {
        const auto value = quint8(image[byte]);
        QStringList names;
        // The image can be longer than the map's area, so usesOf is only asked below areaSize;
        // bytes past it count as unused.
        if (byte < map.areaSize(area))
            for (const ByteUse &use : map.usesOf(area, byte))
                names.append(userName(map.users().at(use.user), texts));
        // A nonzero byte that no one uses still gets its own line, marked "free" and showing its
        // value.
        if (!names.isEmpty() || value != 0) {
            lines.append(byteLine(area, QString::number(byte), value,
                                  names.isEmpty() ? QStringLiteral("free") : names.join(QStringLiteral(", "))));
            ++byte;
            continue;
        }
        int last = byte;
        // The run grows while the next byte is 0 and unused. For example, in a 64-byte image where
        // bytes 8 to 63 are 0 and unused, the loop stops at last = 63 and writes a single "8-63"
        // line.
        while (last + 1 < size && image[last + 1] == 0
               && (last + 1 >= map.areaSize(area) || map.usesOf(area, last + 1).empty()))
            ++last;
        const QString bytes = last == byte ? QString::number(byte) : QStringLiteral("%1-%2").arg(byte).arg(last);
        lines.append(byteLine(area, bytes, 0, QStringLiteral("free")));
        byte = last + 1;
    }
}

// The hex digits of content when it is hex text (digit pairs, blanks,
// commas, "#" comments to the end of a line); else nullopt.
std::optional<QByteArray> hexDigits(const QByteArray &content)
{
    QByteArray digits;
    bool comment = false;
    for (char c : content) {
        if (comment) {
            comment = c != '\n';
            continue;
        }
        if (c == '#')
            comment = true;
        else if (std::isxdigit(static_cast<unsigned char>(c)))
            digits.append(c);
        else if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != ',')
            return std::nullopt;
    }
    // An odd number of digits cannot form whole bytes. "0a 1", for example, gives three digits, so
    // the content is kept as raw bytes.
    if (digits.size() % 2 != 0)
        return std::nullopt;
    return digits;
}

}  // namespace

ProcessImageMap converterImageMap(const ConverterConfig &config)
{
    AccessTable table;
    for (const ModbusRequest &r : config.requests) {
        const bool read = r.functionCode >= 1 && r.functionCode <= 4;
        (read ? table.read : table.write).append(rowOf(r));
    }
    ProcessImageSettings settings;
    settings.sizes.inputBytes = config.inputBytes;
    settings.sizes.outputBytes = config.outputBytes;
    settings.diagnosticByte = config.diagnosticByte;
    settings.pollFieldByte = config.pollFieldByte;
    // This counts every request in the configuration, reads and writes alike.
    settings.pollRequests = int(config.requests.size());
    return ProcessImageMap::build(table, settings);
}

QString imageDumpText(const ProcessImageMap &map, const ProcessImages &images)
{
    const TextTable texts;  // built-in English, as the command line writes
    QStringList lines;
    appendArea(lines, map, ProcessArea::Input, images.input, texts);
    appendArea(lines, map, ProcessArea::Output, images.output, texts);
    // The text always ends with a line break, even after the last line.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QByteArray outputImageFromFile(const QByteArray &content)
{
    // Content such as "01 02 # x" gives the digits "0102" and so the two bytes 0x01 0x02. A file
    // holding only blanks or comments gives an empty image.
    const std::optional<QByteArray> digits = content.isEmpty() ? std::nullopt : hexDigits(content);
    return digits ? QByteArray::fromHex(*digits) : content;
}
