// The device's Modbus request table: one 32-byte record for every enabled
// row of the access table, read rows first, then write rows.

#include "image/RequestTable.h"

#include "image/BankLayout.h"
#include "image/BlockWriter.h"

#include "access/AccessFile.h"
#include "access/AccessXmlReader.h"
#include "foundation/IntText.h"
#include "foundation/TextTrim.h"

#include <span>

using namespace BankLayout;

namespace {

// The attributes a compile cannot do without; Bit is needed by the bit
// functions only and checked as an integer there.
const QList<AccessField> &requiredFields()
{
    static const QList<AccessField> fields = {
        AccessField::SlaveId, AccessField::Type,     AccessField::Address,
        AccessField::NPoint,  AccessField::PollTime, AccessField::OnChange,
        AccessField::MaxError, AccessField::Position};
    return fields;
}

// True when a value, with blanks and control characters removed at both
// ends and its letters upper-cased, is upper (an upper-case ASCII text).
// Values of ASCII only, the usual case, are compared as they are held;
// any other goes through the full Unicode upper-casing, which maps some
// letters to ASCII ones.
bool isNormalised(const AccessRowText &row, AccessField field, QLatin1StringView upper)
{
    const QByteArrayView text = row.utf8(field);
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && uchar(text.at(begin)) <= 0x20)
        ++begin;
    while (end > begin && uchar(text.at(end - 1)) <= 0x20)
        --end;
    for (qsizetype i = begin; i < end; ++i) {
        if (uchar(text.at(i)) >= 0x80)
            return trimBlanks(row.text(field)).toUpper() == upper;
    }
    if (end - begin != upper.size())
        return false;
    for (qsizetype i = 0; i < upper.size(); ++i) {
        char c = text.at(begin + i);
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        if (c != upper.at(i).toLatin1())
            return false;
    }
    return true;
}

quint8 readFunctionCode(const AccessRowText &row)
{
    if (isNormalised(row, AccessField::Type, QLatin1StringView("COIL STATUS")))
        return 1;
    if (isNormalised(row, AccessField::Type, QLatin1StringView("INPUT STATUS")))
        return 2;
    if (isNormalised(row, AccessField::Type, QLatin1StringView("HOLDING REGISTER")))
        return 3;
    return 4;
}

quint8 writeFunctionCode(const AccessRowText &row, quint16 pointCount)
{
    if (isNormalised(row, AccessField::Type, QLatin1StringView("COIL STATUS")))
        return pointCount == 1 ? 5 : 15;
    return pointCount == 1 ? 6 : 16;
}

bool isBitFunction(quint8 functionCode)
{
    return functionCode == 1 || functionCode == 2 || functionCode == 5 || functionCode == 15;
}

// Converts one row to a record; the first field that is not an integer
// ends it with a fault naming the row and the value.
class RowConverter {
public:
    RowConverter(const AccessRowText &row, AccessList list, qsizetype index)
        : m_row(row), m_list(list), m_index(index)
    {
    }

    bool convert(ModbusRequest *r)
    {
        quint32 slave = 0, address = 0, pointCount = 0, pollTime = 0, maxErrors = 0, position = 0;
        if (!number(AccessField::SlaveId, &slave) || !number(AccessField::Address, &address)
            || !number(AccessField::NPoint, &pointCount) || !number(AccessField::PollTime, &pollTime)
            || !number(AccessField::MaxError, &maxErrors) || !number(AccessField::Position, &position))
            return false;
        *r = ModbusRequest{};
        r->slaveId = quint8(slave);
        r->address = quint16(address);
        r->pointCount = quint16(pointCount);
        r->pollTime = pollTime;
        r->maxErrors = maxErrors;
        r->position = quint16(position);
        const bool isWrite = m_list == AccessList::Write;
        r->functionCode = isWrite ? writeFunctionCode(m_row, r->pointCount) : readFunctionCode(m_row);
        if (isBitFunction(r->functionCode)) {
            quint32 bit = 0;
            if (!number(AccessField::Bit, &bit))
                return false;
            r->startBit = quint16(bit);
            r->byteCount = quint8((r->pointCount + 7) / 8);
        } else {
            r->byteCount = quint8(2 * (r->pointCount % 256));
        }
        r->flags = flags(isWrite);
        const QByteArrayView forceF16 = m_row.utf8(AccessField::ForceF16);
        if (isWrite && (forceF16 == QByteArrayView("Y") || forceF16 == QByteArrayView("y"))) {
            if (r->functionCode == 5)
                r->functionCode = 15;
            else if (r->functionCode == 6)
                r->functionCode = 16;
        }
        return true;
    }

    const QString &error() const { return m_error; }

private:
    bool number(AccessField field, quint32 *value)
    {
        int v = 0;
        if (!tryIntFromText(m_row.utf8(field), &v)) {
            m_error = QStringLiteral("row %1 of %2: the attribute %3 \"%4\" is not an integer")
                          .arg(m_index + 1)
                          .arg(accessListElement(m_list), accessAttribute(field), m_row.text(field));
            return false;
        }
        *value = quint32(v);
        return true;
    }

    quint8 flags(bool isWrite) const
    {
        quint8 flags = 0;
        if (isWrite && isNormalised(m_row, AccessField::OnChange, QLatin1StringView("Y")))
            flags |= ModbusRequest::FlagOnChange;
        if (m_row.utf8(AccessField::Swap) == QByteArrayView("Y"))
            flags |= ModbusRequest::FlagSwap;
        if (m_row.utf8(AccessField::SwapWord) == QByteArrayView("Y"))
            flags |= ModbusRequest::FlagSwapWord;
        return flags;
    }

    const AccessRowText &m_row;
    AccessList m_list;
    qsizetype m_index;
    QString m_error;
};

QString tooManyRows(const AccessFileContent &content)
{
    const bool readOver = content.readRowsInFile > AccessMaxRows;
    return QStringLiteral("%1 holds %2 rows, more than the %3 a list may hold")
        .arg(accessListElement(readOver ? AccessList::Read : AccessList::Write))
        .arg(readOver ? content.readRowsInFile : content.writeRowsInFile)
        .arg(AccessMaxRows);
}

// Turns the enabled rows, as the reader hands them over, into requests;
// the first fault ends it.
class RequestCollector {
public:
    void add(AccessList list, qsizetype index, const AccessRowText &row)
    {
        if (!m_error.isEmpty() || row.utf8(AccessField::Enable) != QByteArrayView("Y"))
            return;
        if (m_requests.size() == MaxRequests) {
            m_error = QStringLiteral("more than %1 requests are enabled").arg(MaxRequests);
            return;
        }
        RowConverter converter(row, list, index);
        ModbusRequest request;
        if (converter.convert(&request))
            m_requests.append(request);
        else
            m_error = converter.error();
    }

    const QString &error() const { return m_error; }
    QList<ModbusRequest> takeRequests() { return std::move(m_requests); }

private:
    QList<ModbusRequest> m_requests;
    QString m_error;
};

}  // namespace

Loaded<QList<ModbusRequest>> readRequestTable(const QString &accessFile)
{
    Loaded<QList<ModbusRequest>> result;
    // Rows are converted as they are read, without keeping their texts; a
    // disabled row is left out, so only its Enable flag is read. A fault of
    // the file outranks a fault of a row read before it.
    RequestCollector collector;
    const AccessLoad load = visitAccessXmlFile(
        accessFile, requiredFields(), DisabledRows::EnableOnly,
        [&collector](AccessList list, qsizetype index, const AccessRowText &row) { collector.add(list, index, row); });
    result.status = load.status;
    if (load.malformed()) {
        result.error = load.error;
        return result;
    }
    if (load.value.truncated()) {
        result.status = LoadStatus::Malformed;
        result.error = tooManyRows(load.value);
        return result;
    }
    if (!collector.error().isEmpty()) {
        result.status = LoadStatus::Malformed;
        result.error = collector.error();
        return result;
    }
    result.value = collector.takeRequests();
    return result;
}

bool requestFromRow(AccessList list, int rowNumber, const AccessRow &row, ModbusRequest *request,
                    QString *error)
{
    // The row as the reader would hand it over: every value present, UTF-8.
    std::array<QByteArray, AccessFieldCount> utf8;
    AccessRowText text;
    for (int f = 0; f < AccessFieldCount; ++f) {
        utf8[size_t(f)] = row.field(AccessField(f)).toUtf8();
        text.values[size_t(f)] = utf8[size_t(f)];
        text.present |= 1u << f;
    }
    RowConverter converter(text, list, rowNumber - 1);
    if (converter.convert(request))
        return true;
    if (error)
        *error = converter.error();
    return false;
}

QByteArray requestRecords(const QList<ModbusRequest> &requests)
{
    QByteArray records(requests.size() * RequestSize, Qt::Uninitialized);
    quint8 *out = reinterpret_cast<quint8 *>(records.data());
    for (qsizetype i = 0; i < requests.size(); ++i) {
        const ModbusRequest &r = requests.at(i);
        BlockWriter w(std::span(out + i * RequestSize, size_t(RequestSize)));
        w.putU16(r.position);
        w.putU16(r.startBit);
        w.putU32(r.pollTime);
        w.putU8(r.slaveId);
        w.putU8(r.functionCode);
        w.putU16(r.address);
        w.putU16(r.pointCount);
        w.skipTo(24);
        w.putU32(r.maxErrors);
        w.skipTo(30);
        w.putU8(r.byteCount);
        w.putU8(r.flags);
        Q_ASSERT(w.complete());
    }
    return records;
}
