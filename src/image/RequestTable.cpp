// The device's Modbus request table: one 32-byte record for every enabled
// row of the access table, read rows first, then write rows.

#include "image/BankState.h"
#include "image/LittleEndian.h"
#include "image/BankCompiler.h"

#include "access/AccessFile.h"
#include "foundation/IntText.h"
#include "foundation/TextTrim.h"
#include "foundation/UComon.h"

namespace BankCompiler {

using namespace Detail;

namespace {

// The attributes a compile cannot do without; Bit is needed by the bit
// kinds only and checked as an integer there.
const QList<AccessField> &requiredFields()
{
    static const QList<AccessField> fields = {
        AccessField::SlaveId, AccessField::Type,     AccessField::Address,
        AccessField::NPoint,   AccessField::PollTime, AccessField::OnChange,
        AccessField::MaxError, AccessField::Position};
    return fields;
}

// Blanks and control characters removed at both ends, letters upper-cased.
QString Normalised(const QString &text)
{
    return trimBlanks(text).toUpper();
}

quint8 readFunctionCode(const QString &type)
{
    const QString t = Normalised(type);
    if (t == QLatin1String("COIL STATUS"))
        return 1;
    if (t == QLatin1String("INPUT STATUS"))
        return 2;
    if (t == QLatin1String("HOLDING REGISTER"))
        return 3;
    return 4;
}

quint8 writeFunctionCode(const QString &type, quint16 nPoint)
{
    if (Normalised(type) == QLatin1String("COIL STATUS"))
        return nPoint == 1 ? 5 : 15;
    return nPoint == 1 ? 6 : 16;
}

bool isBitFunction(quint8 functionCode)
{
    return functionCode == 1 || functionCode == 2 || functionCode == 5 || functionCode == 15;
}

// Converts the row's fields to a record; the first field that is not an
// integer ends it with a message naming the row and the value.
class RowConverter {
public:
    RowConverter(const AccessRow &row, AccessList list, qsizetype index)
        : m_row(row), m_list(list), m_index(index)
    {
    }

    bool Number(AccessField field, quint32 *value)
    {
        int v = 0;
        if (!tryIntFromText(m_row.field(field), &v)) {
            m_error = QStringLiteral("row %1 of %2: the attribute %3 \"%4\" is not an integer")
                          .arg(m_index + 1)
                          .arg(accessListElement(m_list), accessAttribute(field),
                               m_row.field(field));
            return false;
        }
        *value = quint32(v);
        return true;
    }

    bool Convert(ModbusRequest *r)
    {
        quint32 slave = 0, address = 0, nPoint = 0, pollTime = 0, maxError = 0, position = 0;
        if (!Number(AccessField::SlaveId, &slave) || !Number(AccessField::Address, &address)
            || !Number(AccessField::NPoint, &nPoint) || !Number(AccessField::PollTime, &pollTime)
            || !Number(AccessField::MaxError, &maxError)
            || !Number(AccessField::Position, &position))
            return false;
        *r = ModbusRequest{};
        r->SlaveId = quint8(slave);
        r->Address = quint16(address);
        r->NPoint = quint16(nPoint);
        r->PollTime = pollTime;
        r->MaxError = maxError;
        r->Position = quint16(position);
        const bool isWrite = m_list == AccessList::Write;
        r->functionCode = isWrite ? writeFunctionCode(m_row.Type, r->NPoint)
                                   : readFunctionCode(m_row.Type);
        if (isBitFunction(r->functionCode)) {
            quint32 bit = 0;
            if (!Number(AccessField::Bit, &bit))
                return false;
            r->Bit = quint16(bit);
            r->byteCount = quint8((r->NPoint + 7) / 8);
        } else {
            r->byteCount = quint8(2 * (r->NPoint % 256));
        }
        r->reqFlags = Flags(isWrite);
        if (isWrite && m_row.ForceF16.toUpper() == QLatin1String("Y")) {
            if (r->functionCode == 5)
                r->functionCode = 15;
            else if (r->functionCode == 6)
                r->functionCode = 16;
        }
        return true;
    }

    const QString &Error() const { return m_error; }

private:
    quint8 Flags(bool isWrite) const
    {
        quint8 flags = 0;
        if (isWrite && Normalised(m_row.OnChange) == QLatin1String("Y"))
            flags |= FlagOnChange;
        if (m_row.Swap == QLatin1String("Y"))
            flags |= FlagSwap;
        if (m_row.SwapWord == QLatin1String("Y"))
            flags |= FlagSwapWord;
        return flags;
    }

    const AccessRow &m_row;
    AccessList m_list;
    qsizetype m_index;
    QString m_error;
};

QString tooManyRows(const QString &path, const AccessLoad &load)
{
    const bool readOver = load.readRowsInFile > AccessMaxRows;
    return QStringLiteral("%1: %2 holds %3 rows, more than the %4 a list may hold")
        .arg(path, accessListElement(readOver ? AccessList::Read : AccessList::Write))
        .arg(readOver ? load.readRowsInFile : load.writeRowsInFile)
        .arg(AccessMaxRows);
}

// Appends the enabled rows of one list to the table; false at a fault.
bool addList(const AccessTable &table, AccessList list, const QString &path, int *count,
              QString *error)
{
    State &s = state();
    const QList<AccessRow> &rows = table.rows(list);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const AccessRow &row = rows.at(i);
        if (row.Enable != QLatin1String("Y"))
            continue;
        if (*count == MaxRequests)
            return Fail(error, QStringLiteral("%1: more than %2 requests are enabled").arg(path).arg(MaxRequests));
        RowConverter converter(row, list, i);
        if (!converter.Convert(&s.requestTable[size_t(*count)]))
            return Fail(error, path + QStringLiteral(": ") + converter.Error());
        ++*count;
    }
    return true;
}

}  // namespace

void clearRequests()
{
    state().requestTable.fill(ModbusRequest{});
}

bool readRequests(QString *error)
{
    State &s = state();
    const QString &path = UComon::fileSetAccess;
    int count = 0;
    const AccessLoad load = loadAccessFile(path, requiredFields());
    if (load.malformed())
        return Fail(error, path + QStringLiteral(": ") + load.error);
    if (load.truncated())
        return Fail(error, tooManyRows(path, load));
    if (!addList(load.table, AccessList::Read, path, &count, error)
        || !addList(load.table, AccessList::Write, path, &count, error))
        return false;
    s.numRequests = count;
    s.bankParameters.numRequests = quint32(count);
    setU32(s.bank1Parameters.data(), 72, quint32(count));
    return true;
}

int putRequests(int pos, quint8 *buffer)
{
    const State &s = state();
    for (int i = 0; i < s.numRequests; ++i) {
        const ModbusRequest &r = s.requestTable[size_t(i)];
        BlockWriter w(buffer, pos + i * RequestSize);
        w.U16(r.Position);
        w.U16(r.Bit);
        w.U32(r.PollTime);
        w.U8(r.SlaveId);
        w.U8(r.functionCode);
        w.U16(r.Address);
        w.U16(r.NPoint);
        w.At(24);
        w.U32(r.MaxError);
        w.At(30);
        w.U8(r.byteCount);
        w.U8(r.reqFlags);
        Q_ASSERT(w.Written() == RequestSize);
    }
    return pos + s.numRequests * RequestSize;
}

}  // namespace BankCompiler
