#include "FuzzText.h"

#include "access/AccessFile.h"
#include "access/AccessXmlReader.h"
#include "foundation/IntText.h"
#include "foundation/TextTrim.h"
#include "image/BankLayout.h"
#include "image/RequestTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <optional>

using FuzzText::check;

// The compiler reads the access file by path while it converts the rows; the
// dialog reads the same bytes and keeps the texts. Where both accept a file,
// the compiler's records are what the rows the dialog shows make of it.

namespace {

const QList<AccessField> &compilerRequired()
{
    static const QList<AccessField> fields = {
        AccessField::SlaveId, AccessField::Type,     AccessField::Address,
        AccessField::NPoint,  AccessField::PollTime, AccessField::OnChange,
        AccessField::MaxError, AccessField::Position};
    return fields;
}

// One file for the whole run, rewritten for every input (in memory when
// /dev/shm is there).
const QString &inputPath()
{
    static const QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                       ? QStringLiteral("/dev/shm/fuzz_request_table-XXXXXX")
                                       : QDir::tempPath() + QStringLiteral("/fuzz_request_table-XXXXXX"));
    static const QString path = dir.filePath(QStringLiteral("ModbusM_SetAccess.xml"));
    return path;
}

bool writeInput(const QByteArray &bytes)
{
    QFile file(inputPath());
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The type as the user meant it: blanks and control characters off both
// ends, compared in upper case.
bool typeIs(const AccessRow &row, const char *upper)
{
    return trimBlanks(row.type).toUpper() == QLatin1String(upper);
}

// A row the dialog shows, turned into a record by the rules of the device;
// nullopt when one of its numbers is not an integer.
std::optional<ModbusRequest> expectedRequest(const AccessRow &row, AccessList list)
{
    int slave = 0, address = 0, points = 0, pollTime = 0, maxErrors = 0, position = 0;
    if (!tryIntFromText(row.slaveId, &slave) || !tryIntFromText(row.address, &address)
        || !tryIntFromText(row.nPoint, &points) || !tryIntFromText(row.pollTime, &pollTime)
        || !tryIntFromText(row.maxError, &maxErrors) || !tryIntFromText(row.position, &position))
        return std::nullopt;
    ModbusRequest r;
    r.slaveId = quint8(slave);
    r.address = quint16(address);
    r.pointCount = quint16(points);
    r.pollTime = quint32(pollTime);
    r.maxErrors = quint32(maxErrors);
    r.position = quint16(position);
    const bool single = r.pointCount == 1;
    if (list == AccessList::Read) {
        r.functionCode = typeIs(row, "COIL STATUS")        ? 1
                         : typeIs(row, "INPUT STATUS")     ? 2
                         : typeIs(row, "HOLDING REGISTER") ? 3
                                                           : 4;
    } else {
        const bool coils = typeIs(row, "COIL STATUS");
        const bool forceMultiple = row.forceF16 == QLatin1String("Y") || row.forceF16 == QLatin1String("y");
        r.functionCode = coils ? (single && !forceMultiple ? 5 : 15) : (single && !forceMultiple ? 6 : 16);
    }
    const bool bits = r.functionCode == 1 || r.functionCode == 2 || r.functionCode == 5 || r.functionCode == 15;
    if (bits) {
        int bit = 0;
        if (!tryIntFromText(row.bit, &bit))
            return std::nullopt;
        r.startBit = quint16(bit);
        r.byteCount = quint8((r.pointCount + 7) / 8);
    } else {
        r.byteCount = quint8(2 * (r.pointCount % 256));
    }
    if (list == AccessList::Write && trimBlanks(row.onChange).toUpper() == QLatin1String("Y"))
        r.flags |= ModbusRequest::FlagOnChange;
    if (row.swap == QLatin1String("Y"))
        r.flags |= ModbusRequest::FlagSwap;
    if (row.swapWord == QLatin1String("Y"))
        r.flags |= ModbusRequest::FlagSwapWord;
    return r;
}

// The records of the enabled rows, read list first; nullopt when a row
// cannot be converted or too many are enabled.
std::optional<QList<ModbusRequest>> expectedRequests(const AccessTable &table)
{
    QList<ModbusRequest> requests;
    for (AccessList list : {AccessList::Read, AccessList::Write}) {
        for (const AccessRow &row : table.rows(list)) {
            if (row.enable != QLatin1String("Y"))
                continue;
            if (requests.size() == BankLayout::MaxRequests)
                return std::nullopt;
            const std::optional<ModbusRequest> r = expectedRequest(row, list);
            if (!r)
                return std::nullopt;
            requests.append(*r);
        }
    }
    return requests;
}

bool sameLoad(const AccessLoad &a, const AccessLoad &b)
{
    return a.status == b.status && a.error == b.error && a.value.table == b.value.table
           && a.value.readRowsInFile == b.value.readRowsInFile
           && a.value.writeRowsInFile == b.value.writeRowsInFile;
}

// The rows the compiler looks at agree with the rows the dialog shows: the
// same Enable flags, and every field of an enabled row.
void checkSameRows(const AccessTable &compiler, const AccessTable &dialog)
{
    for (AccessList list : {AccessList::Read, AccessList::Write}) {
        const QList<AccessRow> &a = compiler.rows(list);
        const QList<AccessRow> &b = dialog.rows(list);
        check(a.size() == b.size());
        for (qsizetype i = 0; i < a.size(); ++i) {
            check(a.at(i).enable == b.at(i).enable);
            if (a.at(i).enable == QLatin1String("Y"))
                check(a.at(i) == b.at(i));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!writeInput(bytes))
        return 0;
    const Loaded<QList<ModbusRequest>> compiled = readRequestTable(inputPath());
    check(compiled.status != LoadStatus::Missing);
    check(compiled.malformed() != compiled.error.isEmpty());
    if (compiled.loaded()) {
        check(compiled.value.size() <= BankLayout::MaxRequests);
        check(requestRecords(compiled.value).size() == compiled.value.size() * BankLayout::RequestSize);
    }

    // The file and its bytes read alike.
    const AccessLoad dialog = loadAccessBytes(bytes, compilerRequired());
    check(sameLoad(dialog, loadAccessFile(inputPath(), compilerRequired())));

    // Reading only the Enable flag of a disabled row accepts whatever the
    // full reading accepts, and keeps the same enabled rows.
    const AccessLoad enabledOnly = readAccessXml(bytes, compilerRequired(), DisabledRows::EnableOnly);
    if (dialog.loaded()) {
        check(enabledOnly.loaded());
        checkSameRows(enabledOnly.value.table, dialog.value.table);
    }
    if (!enabledOnly.loaded() || enabledOnly.value.truncated()) {
        check(compiled.malformed());
        return 0;
    }
    const std::optional<QList<ModbusRequest>> expected = expectedRequests(enabledOnly.value.table);
    check(compiled.loaded() == expected.has_value());
    if (compiled.loaded())
        check(compiled.value == *expected);
    if (dialog.loaded() && !dialog.value.truncated())
        check(expectedRequests(dialog.value.table) == expected);
    return 0;
}
