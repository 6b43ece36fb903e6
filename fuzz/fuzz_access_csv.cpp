#include "FuzzText.h"

#include "access/AccessCsv.h"
#include "foundation/Cp1252.h"
#include "foundation/TextTable.h"

#include <QStringDecoder>

#include <cstddef>
#include <cstdint>

using FuzzText::check;

namespace {

// What an export keeps of the rows: those before the first empty Slave ID,
// each text as Windows-1252 holds it.
QList<AccessCsvRow> exportedRows(const QList<AccessCsvRow> &rows, AccessList list)
{
    QList<AccessCsvRow> kept;
    for (AccessCsvRow row : rows) {
        // The export stops at the first empty Slave ID only: one of blanks
        // ends the list for the checks and the save, not for the export.
        if (row.row.slaveId.isEmpty())
            break;
        for (AccessField f : accessFields(list))
            row.row.field(f) = decodeCp1252(encodeCp1252(row.row.field(f)));
        kept.append(row);
    }
    return kept;
}

// Windows-1252 bytes that the importer reads otherwise: valid UTF-8 beyond
// ASCII, NUL, and the five unassigned bytes.
bool readsAsCp1252(const QByteArray &bytes)
{
    if (bytes.contains('\0'))
        return false;
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        if (u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D)
            return false;
    }
    bool ascii = true;
    for (const char b : bytes)
        ascii = ascii && static_cast<unsigned char>(b) < 0x80;
    if (ascii)
        return true;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)utf8.decode(bytes);
    return utf8.hasError();
}

void checkImport(const AccessCsvImport &import, AccessList list)
{
    check(import.list == list);
    if (import.error != AccessCsvError::None) {
        check(import.rows.isEmpty());
        check(!import.acceptable());
        check(!accessCsvErrorMessage(QStringLiteral("f.csv"), import, TextTable()).isEmpty());
        return;
    }
    check(import.rows.size() <= AccessMaxRows);
    int line = 1;
    for (const AccessCsvRow &row : import.rows) {
        check(row.line > line);
        line = row.line;
        // Fields of the other list stay empty.
        if (list == AccessList::Read)
            check(row.row.onChange.isEmpty() && row.row.forceF16.isEmpty());
    }
    check(accessCsvProblemMessages(import, TextTable()).size()
          >= import.refusedRows());

    // Export of the rows read re-imports to the same rows and problems.
    const QList<AccessCsvRow> expected = exportedRows(import.rows, list);
    const QByteArray bytes = accessCsvBytes(import.accessRows(), list);
    if (!readsAsCp1252(bytes))
        return;
    const AccessCsvImport again = parseAccessCsv(bytes, list, AreaSizes{});
    check(again.error == AccessCsvError::None);
    check(again.rows.size() == expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        check(again.rows.at(i).row == expected.at(i).row);
        // A text Windows-1252 cannot hold comes back changed and may pass
        // or fail otherwise.
        if (expected.at(i).row == import.rows.at(i).row)
            check(again.rows.at(i).problems == expected.at(i).problems);
    }
    check(accessCsvBytes(again.accessRows(), list) == bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (AccessList list : {AccessList::Read, AccessList::Write})
        checkImport(parseAccessCsv(bytes, list, AreaSizes{}), list);
    return 0;
}
