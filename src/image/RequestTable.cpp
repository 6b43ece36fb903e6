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

// Blanks and control characters removed at both ends, letters upper-cased.
QString normalised(const QString &text)
{
    return trimBlanks(text).toUpper();
}

quint8 readFunctionCode(const QString &type)
{
    const QString t = normalised(type);
    if (t == QLatin1String("COIL STATUS"))
        return 1;
    if (t == QLatin1String("INPUT STATUS"))
        return 2;
    if (t == QLatin1String("HOLDING REGISTER"))
        return 3;
    return 4;
}

quint8 writeFunctionCode(const QString &type, quint16 pointCount)
{
    if (normalised(type) == QLatin1String("COIL STATUS"))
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
    RowConverter(const AccessRow &row, AccessList list, qsizetype index)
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
        const QString &type = m_row.field(AccessField::Type);
        r->functionCode = isWrite ? writeFunctionCode(type, r->pointCount) : readFunctionCode(type);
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
        if (isWrite && m_row.field(AccessField::ForceF16).toUpper() == QLatin1String("Y")) {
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
        if (!tryIntFromText(m_row.field(field), &v)) {
            m_error = QStringLiteral("row %1 of %2: the attribute %3 \"%4\" is not an integer")
                          .arg(m_index + 1)
                          .arg(accessListElement(m_list), accessAttribute(field), m_row.field(field));
            return false;
        }
        *value = quint32(v);
        return true;
    }

    quint8 flags(bool isWrite) const
    {
        quint8 flags = 0;
        if (isWrite && normalised(m_row.field(AccessField::OnChange)) == QLatin1String("Y"))
            flags |= ModbusRequest::FlagOnChange;
        if (m_row.field(AccessField::Swap) == QLatin1String("Y"))
            flags |= ModbusRequest::FlagSwap;
        if (m_row.field(AccessField::SwapWord) == QLatin1String("Y"))
            flags |= ModbusRequest::FlagSwapWord;
        return flags;
    }

    const AccessRow &m_row;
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

// Appends the enabled rows of one list to requests; false with *error at a fault.
bool addList(const AccessTable &table, AccessList list, QList<ModbusRequest> *requests, QString *error)
{
    const QList<AccessRow> &rows = table.rows(list);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const AccessRow &row = rows.at(i);
        if (row.field(AccessField::Enable) != QLatin1String("Y"))
            continue;
        if (requests->size() == MaxRequests) {
            *error = QStringLiteral("more than %1 requests are enabled").arg(MaxRequests);
            return false;
        }
        RowConverter converter(row, list, i);
        ModbusRequest request;
        if (!converter.convert(&request)) {
            *error = converter.error();
            return false;
        }
        requests->append(request);
    }
    return true;
}

}  // namespace

Loaded<QList<ModbusRequest>> readRequestTable(const QString &accessFile)
{
    Loaded<QList<ModbusRequest>> result;
    // A disabled row is left out, so only its Enable flag is read.
    const AccessLoad load = readAccessXmlFile(accessFile, requiredFields(), DisabledRows::EnableOnly);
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
    if (!addList(load.value.table, AccessList::Read, &result.value, &result.error)
        || !addList(load.value.table, AccessList::Write, &result.value, &result.error))
        result.status = LoadStatus::Malformed;
    return result;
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
