// The decoded values of a set as named fields with their JSON values and
// the text a person reads.

#include "image/BankFields.h"

#include "image/BankDecoder.h"

#include <QStringList>

namespace {

QString yesNo(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

// An empty text falls back to the decimal value, so a caller with no meaning to show (an unknown
// function code) still gets e.g. "7".
BankField number(const QString &path, qint64 value, const QString &text = QString())
{
    return {path, QJsonValue(value), text.isEmpty() ? QString::number(value) : text};
}

BankField flag(const QString &path, bool value, const QString &text = QString())
{
    return {path, QJsonValue(value), text.isEmpty() ? yesNo(value) : text};
}

BankField text(const QString &path, const QString &value, const QString &shown)
{
    return {path, QJsonValue(value), shown};
}

QString octets(const std::array<quint8, 4> &bytes)
{
    return QStringLiteral("%1.%2.%3.%4").arg(bytes[0]).arg(bytes[1]).arg(bytes[2]).arg(bytes[3]);
}

QString hex(quint32 value, int digits)
{
    // Zero-padded lowercase hexadecimal: hex(0x1a, 8) gives "0x0000001a".
    return QStringLiteral("0x%1").arg(value, digits, 16, QLatin1Char('0'));
}

QString serialText(quint32 flag)
{
    // 0x10 is shown as not set; any other unlisted value shows in hexadecimal, e.g. 3 gives "0x03
    // (unknown)".
    switch (flag) {
    case 0:
        return QStringLiteral("RS485");
    case 1:
        return QStringLiteral("RS232");
    case 0x10:
        return QStringLiteral("not set (no ParGen.xml)");
    default:
        return QStringLiteral("%1 (unknown)").arg(hex(flag, 2));
    }
}

QString withMeaning(quint32 value, const char *meaning)
{
    return QStringLiteral("%1 (%2)").arg(value).arg(QLatin1String(meaning));
}

QString parityText(quint32 parity)
{
    static const char *const Names[] = {"NONE", "ODD", "EVEN"};
    // Names is indexed only below 3: 2 gives "2 (EVEN)", 5 gives "5 (unknown)".
    return withMeaning(parity, parity < 3 ? Names[parity] : "unknown");
}

QString stopBitsText(quint32 stopBits)
{
    // Only 0 and 2 have a meaning; 1 gives "1 (unknown)".
    if (stopBits == 0)
        return withMeaning(stopBits, "1 stop bit");
    if (stopBits == 2)
        return withMeaning(stopBits, "2 stop bits");
    return withMeaning(stopBits, "unknown");
}

// A byte offset stored plus one: null (off) for 0.
BankField offsetField(const QString &path, quint32 stored)
{
    // A stored 0 gives a null value shown as "off"; a stored 5 gives offset 4.
    if (stored == 0)
        return {path, QJsonValue(), QStringLiteral("off")};
    return number(path, qint64(stored) - 1);
}

QString runsText(const QList<ByteRun> &runs)
{
    QStringList parts;
    for (const ByteRun &run : runs)
        parts.append(QStringLiteral("%1=%2").arg(run.offset).arg(hexBytes(run.actual)));
    return parts.join(QStringLiteral("; "));
}

BankField runsField(const QList<ByteRun> &runs)
{
    const QString value = runsText(runs);
    // The JSON value stays an empty string when there are no runs, while the shown text reads
    // "none".
    return text(QStringLiteral("unexpectedBytes"), value, value.isEmpty() ? QStringLiteral("none") : value);
}

// Inserts value at the dotted path below object.
void insertAt(QJsonObject &object, QStringView path, const QJsonValue &value)
{
    // "serial.baudRate" recurses once: key "serial", then "baudRate" inside it.
    const qsizetype dot = path.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        object.insert(path.toString(), value);
        return;
    }
    const QString key = path.left(dot).toString();
    // value() returns a copy, so the child is filled and then written back; a key holding a
    // non-object becomes an empty object and is replaced.
    QJsonObject child = object.value(key).toObject();
    insertAt(child, path.mid(dot + 1), value);
    object.insert(key, child);
}

}  // namespace

QList<BankField> blockFields(const DecodedBlock &block)
{
    // Every block yields the same paths in the same order, which fieldChanges relies on to pair
    // fields from two blocks by path.
    const ParameterValues &v = block.values;
    const QString station = stationNameText(v.stationName);
    // The station name is quoted in the shown text so leading or trailing blanks stay visible.
    return {
        text(QStringLiteral("network.ipAddress"), octets(v.ipAddress), octets(v.ipAddress)),
        text(QStringLiteral("network.subnetMask"), octets(v.subnetMask), octets(v.subnetMask)),
        text(QStringLiteral("network.gateway"), octets(v.gateway), octets(v.gateway)),
        number(QStringLiteral("network.tunnelPort"), v.tunnelPort),
        text(QStringLiteral("network.stationName"), station, QLatin1Char('"') + station + QLatin1Char('"')),
        number(QStringLiteral("serial.interface"), v.serialFlag, serialText(v.serialFlag)),
        number(QStringLiteral("serial.baudRate"), v.baudRate),
        number(QStringLiteral("serial.parity"), v.parity, parityText(v.parity)),
        number(QStringLiteral("serial.stopBits"), v.stopBits, stopBitsText(v.stopBits)),
        number(QStringLiteral("modbus.timeout"), v.timeout, QStringLiteral("%1 ms").arg(v.timeout)),
        number(QStringLiteral("modbus.cyclicDelay"), v.cyclicDelay, QStringLiteral("%1 ms").arg(v.cyclicDelay)),
        number(QStringLiteral("areas.bytesIn"), v.bytesIn),
        number(QStringLiteral("areas.bytesOut"), v.bytesOut),
        offsetField(QStringLiteral("areas.diagnosticOffset"), v.diagnosticAddress),
        offsetField(QStringLiteral("areas.pollFieldOffset"), v.pollsAddress),
        flag(QStringLiteral("options.pollWhenProfinetOk"), v.pollEnable),
        flag(QStringLiteral("options.clearDataOnFault"), v.clearData),
        flag(QStringLiteral("options.modeEnable"), v.modeEnable,
             v.modeEnable ? QStringLiteral("yes (0=Disable, 1=Enable)") : QStringLiteral("no (0=Enable, 1=Disable)")),
        number(QStringLiteral("requestCount"), v.requestCount),
        number(QStringLiteral("checksum"), block.storedChecksum, hex(block.storedChecksum, 8)),
        flag(QStringLiteral("checksumValid"), block.checksumValid(),
             block.checksumValid() ? QStringLiteral("yes")
                                   : QStringLiteral("no (the bytes sum to %1)").arg(hex(block.computedChecksum, 8))),
        runsField(block.unexpected),
    };
}

// Every record yields the same paths, so fieldChanges pairs two records field by field.
QList<BankField> requestFields(const DecodedRequest &request)
{
    const ModbusRequest &r = request.request;
    const QString kind = requestKind(r.functionCode);
    const QString function = functionName(r.functionCode);
    return {
        text(QStringLiteral("kind"), kind, kind),
        number(QStringLiteral("slave"), r.slaveId),
        number(QStringLiteral("functionCode"), r.functionCode,
               function.isEmpty() ? QString() : QStringLiteral("%1 (%2)").arg(r.functionCode).arg(function)),
        number(QStringLiteral("address"), r.address),
        number(QStringLiteral("count"), r.pointCount),
        number(QStringLiteral("byteCount"), r.byteCount),
        number(QStringLiteral("position"), r.position),
        number(QStringLiteral("bit"), r.startBit),
        flag(QStringLiteral("onChange"), r.flags & ModbusRequest::FlagOnChange),
        flag(QStringLiteral("swap"), r.flags & ModbusRequest::FlagSwap),
        flag(QStringLiteral("swapWords"), r.flags & ModbusRequest::FlagSwapWord),
        number(QStringLiteral("otherFlags"),
               r.flags & ~(ModbusRequest::FlagOnChange | ModbusRequest::FlagSwap | ModbusRequest::FlagSwapWord)),
        number(QStringLiteral("pollTime"), r.pollTime, QStringLiteral("%1 ms").arg(r.pollTime)),
        number(QStringLiteral("maxErrors"), r.maxErrors),
        runsField(request.unexpected),
    };
}

QString requestSummary(const DecodedRequest &request)
{
    const ModbusRequest &r = request.request;
    // One line for a whole record, used as the text of an added or removed record in the diff.
    QString summary = QStringLiteral("%1, slave %2, function %3, address %4, count %5, %6 bytes at %7")
                          .arg(requestKind(r.functionCode))
                          .arg(r.slaveId)
                          .arg(r.functionCode)
                          .arg(r.address)
                          .arg(r.pointCount)
                          .arg(r.byteCount)
                          .arg(r.position);
    // The start bit is only meaningful for coil and discrete-input codes, so it is appended only
    // for those.
    if (isBitFunctionCode(r.functionCode))
        summary += QStringLiteral(" bit %1").arg(r.startBit);
    summary += QStringLiteral(", poll time %1 ms, max errors %2").arg(r.pollTime).arg(r.maxErrors);
    // Flags appear only when some bit is set, in two-digit hexadecimal, e.g. "flags 0x05".
    if (r.flags != 0)
        summary += QStringLiteral(", flags %1").arg(hex(r.flags, 2));
    return summary;
}

QJsonObject fieldsObject(const QList<BankField> &fields)
{
    QJsonObject object;
    // Fields sharing a prefix merge into one nested object; a repeated path overwrites the earlier
    // value.
    for (const BankField &field : fields)
        insertAt(object, field.path, field.value);
    return object;
}

QString stationNameText(const std::array<quint8, 32> &bytes)
{
    qsizetype end = qsizetype(bytes.size());
    // Only trailing zero bytes are trimmed; a zero inside the name is escaped, so 'A','B',0,'C'
    // then zeros gives "AB\x00C".
    while (end > 0 && bytes[size_t(end - 1)] == 0)
        --end;
    QString name;
    for (qsizetype i = 0; i < end; ++i) {
        const quint8 b = bytes[size_t(i)];
        // A backslash is escaped too, so a literal "\x" in the name cannot be mistaken for an
        // escape.
        if (b < 0x20 || b > 0x7E || b == '\\')
            name += QStringLiteral("\\x%1").arg(b, 2, 16, QLatin1Char('0'));
        else
            name += QLatin1Char(char(b));
    }
    return name;
}

QString functionName(quint8 functionCode)
{
    // The standard Modbus function codes; any other code gives an empty string, which callers
    // treat as unnamed.
    switch (functionCode) {
    case 1:
        return QStringLiteral("read coils");
    case 2:
        return QStringLiteral("read discrete inputs");
    case 3:
        return QStringLiteral("read holding registers");
    case 4:
        return QStringLiteral("read input registers");
    case 5:
        return QStringLiteral("write single coil");
    case 6:
        return QStringLiteral("write single register");
    case 15:
        return QStringLiteral("write multiple coils");
    case 16:
        return QStringLiteral("write multiple registers");
    default:
        return QString();
    }
}

QString requestKind(quint8 functionCode)
{
    // Codes 1 to 4 read and 5, 6, 15 and 16 write; every other code is "unknown".
    if (functionCode >= 1 && functionCode <= 4)
        return QStringLiteral("read");
    if (functionCode == 5 || functionCode == 6 || functionCode == 15 || functionCode == 16)
        return QStringLiteral("write");
    return QStringLiteral("unknown");
}

bool isBitFunctionCode(quint8 functionCode)
{
    // The coil and discrete-input codes, whose records address single bits.
    return functionCode == 1 || functionCode == 2 || functionCode == 5 || functionCode == 15;
}
