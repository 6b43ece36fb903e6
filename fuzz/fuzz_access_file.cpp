#include "FuzzText.h"

#include "access/AccessFile.h"

#include <cstddef>
#include <cstdint>

using FuzzText::check;

namespace {

// What the writer keeps of a list: the fields of the list without what XML
// cannot hold, up to the first row whose Slave ID is then blank, at most
// AccessMaxRows rows.
QList<AccessRow> savedRows(const QList<AccessRow> &rows, AccessList list)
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
void checkRoundTrip(const AccessTable &table)
{
    const QByteArray bytes = accessFileBytes(table);
    const AccessLoad back = loadAccessBytes(bytes);
    check(back.loaded() && back.error.isEmpty() && !back.value.truncated());
    check(back.value.table.read == savedRows(table.read, AccessList::Read));
    check(back.value.table.write == savedRows(table.write, AccessList::Write));
    check(back.value.readRowsInFile == back.value.table.read.size());
    check(back.value.writeRowsInFile == back.value.table.write.size());
    check(accessFileBytes(back.value.table) == bytes);
}

void checkLoad(const AccessLoad &load)
{
    check(load.malformed() != load.error.isEmpty());
    check(load.status != LoadStatus::Missing);
    for (AccessList list : {AccessList::Read, AccessList::Write}) {
        const QList<AccessRow> &rows = load.value.table.rows(list);
        const qsizetype inFile = list == AccessList::Read ? load.value.readRowsInFile
                                                          : load.value.writeRowsInFile;
        check(rows.size() <= AccessMaxRows && rows.size() <= inFile);
        if (load.loaded())
            check(rows.size() == qMin<qsizetype>(inFile, AccessMaxRows));
        // Fields of the other list stay empty.
        if (list == AccessList::Read) {
            for (const AccessRow &row : rows)
                check(row.onChange.isEmpty() && row.forceF16.isEmpty());
        }
    }
    // The messages hold the path and the error as they are, place markers
    // and all.
    const QString path = QStringLiteral("f%1%2.xml");
    check(accessLoadMessage(path, load).contains(path + QStringLiteral(": ") + load.error));
    check(accessTruncatedMessage(path, load).startsWith(path + QLatin1Char(' ')));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The input as a file, with every attribute required and with none.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const AccessLoad load = loadAccessBytes(bytes);
    checkLoad(load);
    checkRoundTrip(load.value.table);
    const AccessLoad lenient = loadAccessBytes(bytes, {});
    checkLoad(lenient);
    checkRoundTrip(lenient.value.table);
    if (lenient.loaded())
        check(load.value.readRowsInFile == lenient.value.readRowsInFile);

    // The input as typed values, any characters: one read and one write row.
    const QStringList fields = FuzzText::utf16Fields(data, size, 2 * AccessFieldCount);
    AccessTable typed;
    typed.read.append(AccessRow());
    typed.write.append(AccessRow());
    for (int i = 0; i < AccessFieldCount; ++i) {
        typed.read[0].field(AccessField(i)) = fields.at(i);
        typed.write[0].field(AccessField(i)) = fields.at(AccessFieldCount + i);
    }
    checkRoundTrip(typed);
    return 0;
}
