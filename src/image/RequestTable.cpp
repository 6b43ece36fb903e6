// The device's Modbus request table: one 32-byte record for every enabled
// row of the access table, read rows first, then write rows.

#include "image/BankState.h"
#include "image/LittleEndian.h"
#include "image/USaveBincc.h"

#include "access/AccessFile.h"
#include "app/IntText.h"
#include "app/TextTrim.h"
#include "app/UComon.h"

namespace USaveBincc {

using namespace Detail;

namespace {

// The attributes a compile cannot do without; Bit is needed by the bit
// kinds only and checked as an integer there.
const QList<AccessField> &Required_Fields()
{
    static const QList<AccessField> fields = {
        AccessField::Slave_ID, AccessField::Type,     AccessField::Address,
        AccessField::NPoint,   AccessField::PollTime, AccessField::OnChange,
        AccessField::MaxError, AccessField::Position};
    return fields;
}

// Blanks and control characters removed at both ends, letters upper-cased.
QString Normalised(const QString &text)
{
    return Trim_Blanks(text).toUpper();
}

quint8 Read_Function_Code(const QString &type)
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

quint8 Write_Function_Code(const QString &type, quint16 nPoint)
{
    if (Normalised(type) == QLatin1String("COIL STATUS"))
        return nPoint == 1 ? 5 : 15;
    return nPoint == 1 ? 6 : 16;
}

bool Is_Bit_Function(quint8 functionCode)
{
    return functionCode == 1 || functionCode == 2 || functionCode == 5 || functionCode == 15;
}

// Converts the row's fields to a record; the first field that is not an
// integer ends it with a message naming the row and the value.
class Row_Converter {
public:
    Row_Converter(const AccessRow &row, AccessList list, qsizetype index)
        : m_row(row), m_list(list), m_index(index)
    {
    }

    bool Number(AccessField field, quint32 *value)
    {
        int v = 0;
        if (!Try_Int_Text(m_row.field(field), &v)) {
            m_error = QStringLiteral("row %1 of %2: the attribute %3 \"%4\" is not an integer")
                          .arg(m_index + 1)
                          .arg(Access_List_Element(m_list), Access_Attribute(field),
                               m_row.field(field));
            return false;
        }
        *value = quint32(v);
        return true;
    }

    bool Convert(Modbus_Request *r)
    {
        quint32 slave = 0, address = 0, nPoint = 0, pollTime = 0, maxError = 0, position = 0;
        if (!Number(AccessField::Slave_ID, &slave) || !Number(AccessField::Address, &address)
            || !Number(AccessField::NPoint, &nPoint) || !Number(AccessField::PollTime, &pollTime)
            || !Number(AccessField::MaxError, &maxError)
            || !Number(AccessField::Position, &position))
            return false;
        *r = Modbus_Request{};
        r->Slave_ID = quint8(slave);
        r->Address = quint16(address);
        r->NPoint = quint16(nPoint);
        r->PollTime = pollTime;
        r->MaxError = maxError;
        r->Position = quint16(position);
        const bool isWrite = m_list == AccessList::Write;
        r->Function_Code = isWrite ? Write_Function_Code(m_row.Type, r->NPoint)
                                   : Read_Function_Code(m_row.Type);
        if (Is_Bit_Function(r->Function_Code)) {
            quint32 bit = 0;
            if (!Number(AccessField::Bit, &bit))
                return false;
            r->Bit = quint16(bit);
            r->Byte_Count = quint8((r->NPoint + 7) / 8);
        } else {
            r->Byte_Count = quint8(2 * (r->NPoint % 256));
        }
        r->Req_Flags = Flags(isWrite);
        if (isWrite && m_row.Force_F16.toUpper() == QLatin1String("Y")) {
            if (r->Function_Code == 5)
                r->Function_Code = 15;
            else if (r->Function_Code == 6)
                r->Function_Code = 16;
        }
        return true;
    }

    const QString &Error() const { return m_error; }

private:
    quint8 Flags(bool isWrite) const
    {
        quint8 flags = 0;
        if (isWrite && Normalised(m_row.OnChange) == QLatin1String("Y"))
            flags |= Flag_On_Change;
        if (m_row.Swap == QLatin1String("Y"))
            flags |= Flag_Swap;
        if (m_row.Swap_Word == QLatin1String("Y"))
            flags |= Flag_Swap_Word;
        return flags;
    }

    const AccessRow &m_row;
    AccessList m_list;
    qsizetype m_index;
    QString m_error;
};

QString Too_Many_Rows(const QString &path, const AccessLoad &load)
{
    const bool readOver = load.readRowsInFile > Access_Max_Rows;
    return QStringLiteral("%1: %2 holds %3 rows, more than the %4 a list may hold")
        .arg(path, Access_List_Element(readOver ? AccessList::Read : AccessList::Write))
        .arg(readOver ? load.readRowsInFile : load.writeRowsInFile)
        .arg(Access_Max_Rows);
}

// Appends the enabled rows of one list to the table; false at a fault.
bool Add_List(const AccessTable &table, AccessList list, const QString &path, int *count,
              QString *error)
{
    State &s = state();
    const QList<AccessRow> &rows = table.rows(list);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const AccessRow &row = rows.at(i);
        if (row.Enable != QLatin1String("Y"))
            continue;
        if (*count == Max_Requests)
            return Fail(error, QStringLiteral("%1: more than %2 requests are enabled").arg(path).arg(Max_Requests));
        Row_Converter converter(row, list, i);
        if (!converter.Convert(&s.Request_Table[size_t(*count)]))
            return Fail(error, path + QStringLiteral(": ") + converter.Error());
        ++*count;
    }
    return true;
}

}  // namespace

void Clear_Requests()
{
    state().Request_Table.fill(Modbus_Request{});
}

bool Read_Access(QString *error)
{
    State &s = state();
    const QString &path = UComon::File_SetAccess;
    int count = 0;
    const AccessLoad load = Load_Access_File(path, Required_Fields());
    if (load.malformed())
        return Fail(error, path + QStringLiteral(": ") + load.error);
    if (load.truncated())
        return Fail(error, Too_Many_Rows(path, load));
    if (!Add_List(load.table, AccessList::Read, path, &count, error)
        || !Add_List(load.table, AccessList::Write, path, &count, error))
        return false;
    s.Num_Requests = count;
    s.Bank_Par_Block.Num_Requests = quint32(count);
    Set_U32(s.Bank1_Par_Block.data(), 72, quint32(count));
    return true;
}

int Put_Requests(int pos, quint8 *buffer)
{
    const State &s = state();
    for (int i = 0; i < s.Num_Requests; ++i) {
        const Modbus_Request &r = s.Request_Table[size_t(i)];
        Block_Writer w(buffer, pos + i * Request_Size);
        w.U16(r.Position);
        w.U16(r.Bit);
        w.U32(r.PollTime);
        w.U8(r.Slave_ID);
        w.U8(r.Function_Code);
        w.U16(r.Address);
        w.U16(r.NPoint);
        w.At(24);
        w.U32(r.MaxError);
        w.At(30);
        w.U8(r.Byte_Count);
        w.U8(r.Req_Flags);
        Q_ASSERT(w.Written() == Request_Size);
    }
    return pos + s.Num_Requests * Request_Size;
}

}  // namespace USaveBincc
