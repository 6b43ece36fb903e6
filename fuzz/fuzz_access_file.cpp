#include "FuzzText.h"

#include "access/AccessFile.h"

#include <cstddef>
#include <cstdint>

using FuzzText::Check;

namespace {

// What the writer keeps of a list: the fields of the list without what XML
// cannot hold, up to the first row whose Slave ID is then blank, at most
// AccessMaxRows rows.
QList<AccessRow> Saved_Rows(const QList<AccessRow> &rows, AccessList list)
{
    QList<AccessRow> saved;
    for (const AccessRow &row : rows) {
        AccessRow clean;
        for (AccessField f : accessFields(list))
            clean.field(f) = xmlSafeText(row.field(f));
        if (endsList(clean) || saved.size() == AccessMaxRows)
            break;
        saved.append(clean);
    }
    return saved;
}

// A table saved and read again is what the writer keeps of it, and saving
// that again gives the same bytes.
void Check_Round_Trip(const AccessTable &table)
{
    const QByteArray bytes = accessFileBytes(table);
    const AccessLoad back = loadAccessBytes(bytes);
    Check(back.loaded() && back.error.isEmpty() && !back.truncated());
    Check(back.table.read == Saved_Rows(table.read, AccessList::Read));
    Check(back.table.write == Saved_Rows(table.write, AccessList::Write));
    Check(back.readRowsInFile == back.table.read.size());
    Check(back.writeRowsInFile == back.table.write.size());
    Check(accessFileBytes(back.table) == bytes);
}

void Check_Load(const AccessLoad &load)
{
    Check(load.malformed() != load.error.isEmpty());
    Check(load.status != AccessLoad::Status::Missing);
    for (AccessList list : {AccessList::Read, AccessList::Write}) {
        const QList<AccessRow> &rows = load.table.rows(list);
        const qsizetype inFile = list == AccessList::Read ? load.readRowsInFile
                                                          : load.writeRowsInFile;
        Check(rows.size() <= AccessMaxRows && rows.size() <= inFile);
        if (load.loaded())
            Check(rows.size() == qMin<qsizetype>(inFile, AccessMaxRows));
        // Fields of the other list stay empty.
        if (list == AccessList::Read) {
            for (const AccessRow &row : rows)
                Check(row.OnChange.isEmpty() && row.ForceF16.isEmpty());
        }
    }
    (void)accessLoadMessage(QStringLiteral("f.xml"), load);
    (void)accessTruncatedMessage(QStringLiteral("f.xml"), load);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The input as a file, with every attribute required and with none.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const AccessLoad load = loadAccessBytes(bytes);
    Check_Load(load);
    Check_Round_Trip(load.table);
    const AccessLoad lenient = loadAccessBytes(bytes, {});
    Check_Load(lenient);
    Check_Round_Trip(lenient.table);
    if (lenient.loaded())
        Check(load.readRowsInFile == lenient.readRowsInFile);

    // The input as typed values, any characters: one read and one write row.
    const QStringList fields = FuzzText::Utf16_Fields(data, size, 2 * AccessFieldCount);
    AccessTable typed;
    typed.read.append(AccessRow());
    typed.write.append(AccessRow());
    for (int i = 0; i < AccessFieldCount; ++i) {
        typed.read[0].field(AccessField(i)) = fields.at(i);
        typed.write[0].field(AccessField(i)) = fields.at(AccessFieldCount + i);
    }
    Check_Round_Trip(typed);
    return 0;
}
