/*
 * Turns an access-table row into a Modbus call and the project's serial parameters into a
 * SerialLine. Each refusal is a text-table sentence that names the list, the row and the column.
 * The function code comes from running the image compiler's requestFromRow on a copy of the row,
 * and NPoint is checked against the function's limit only after that. parseProbeValues checks the
 * values typed for a write against the call, and sendProbe opens a new master for one exchange.
 */
#include "modbus/RequestProbe.h"

#include "modbus/ModbusRtuMaster.h"
#include "modbus/ProbeTexts.h"

#include "access/AccessTexts.h"
#include "foundation/IntText.h"
#include "foundation/TextTable.h"
#include "image/RequestTable.h"

#include <QDir>
#include <QFileInfo>

#include <limits>

namespace {

// Column titles of the fields a request needs, per list.
int titleRow(AccessList list, AccessField field)
{
    // The write list's titles sit ten rows after the read list's; Type, Address and NPoint follow
    // Slave ID in that order.
    const int first = list == AccessList::Read ? 256 : 266;  // Slave ID
    switch (field) {
    case AccessField::SlaveId: return first;
    case AccessField::Type: return first + 1;
    case AccessField::Address: return first + 2;
    default: return first + 3;  // NPoint
    }
}

class RowReader {
public:
    // Keeps references to the row and the text table, so it must not outlive either of them.
    RowReader(AccessList list, int rowNumber, const AccessRow &row, const TextTable &texts)
        : m_list(list), m_rowNumber(rowNumber), m_row(row), m_texts(texts)
    {
    }

    // The field as an integer from low to high; false with *refusal set.
    bool number(AccessField field, int low, int high, int *value, QString *refusal) const
    {
        const QString &text = m_row.field(field);
        if (text.trimmed().isEmpty())
            return refuse(ProbeTexts::FieldBlank, field, refusal);
        if (!tryIntFromText(text, value))
            return refuse(ProbeTexts::FieldNotNumber, field, refusal, text);
        if (*value < low || *value > high)
            return refuse(ProbeTexts::FieldOutOfRange, field, refusal, QString::number(low), QString::number(high));
        return true;
    }

    bool refuse(int textRow, AccessField field, QString *refusal, const QString &a = QString(),
                const QString &b = QString()) const
    {
        const int listName = m_list == AccessList::Read ? AccessTexts::ReadTab : AccessTexts::WriteTab;
        QString message = m_texts.text(textRow).arg(m_texts.text(listName), QString::number(m_rowNumber),
                                                     m_texts.text(titleRow(m_list, field)));
        // Extra arguments are filled in only when given, so FieldOutOfRange gets low and high as
        // %4 and %5, while FieldBlank gets neither.
        if (!a.isNull())
            message = message.arg(a);
        if (!b.isNull())
            message = message.arg(b);
        if (refusal)
            *refusal = message;
        return false;
    }

private:
    AccessList m_list;
    int m_rowNumber;
    const AccessRow &m_row;
    const TextTable &m_texts;
};

// The function code the image compiler gives the row. The fields that play
// no part in the request are made valid so that only the derivation of the
// function code decides.
bool compiledFunctionCode(AccessList list, const AccessRow &row, quint8 *code, QString *error)
{
    // Works on a copy, so the caller's row keeps what was typed.
    AccessRow alone = row;
    for (AccessField field : {AccessField::PollTime, AccessField::MaxError, AccessField::Position, AccessField::Bit})
        alone.field(field) = QStringLiteral("0");
    ModbusRequest request;
    if (!requestFromRow(list, 1, alone, &request, error))
        return false;
    *code = request.functionCode;
    return true;
}

void setText(QString *to, const QString &text)
{
    if (to)
        *to = text;
}

}  // namespace

bool probeRequestForRow(AccessList list, int rowNumber, const AccessRow &row, const TextTable &texts,
                        ProbeRequest *request, QString *refusal)
{
    const RowReader reader(list, rowNumber, row, texts);
    int slave = 0, address = 0, count = 0;
    // Slave 0 is accepted only in the write list; the read list needs 1 to 247.
    if (!reader.number(AccessField::SlaveId, list == AccessList::Read ? 1 : 0, 247, &slave, refusal)
        || !reader.number(AccessField::Address, 0, 65535, &address, refusal))
        return false;
    if (row.type.trimmed().isEmpty())
        return reader.refuse(ProbeTexts::FieldBlank, AccessField::Type, refusal);
    // The limit of NPoint depends on the function, which depends on NPoint
    // (5/6 or 15/16): a number is all the compiler needs first.
    if (!reader.number(AccessField::NPoint, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), &count,
                       refusal))
        return false;
    quint8 code = 0;
    QString error;
    ModbusFunction function = ModbusFunction::ReadHoldingRegisters;
    // A code outside the eight known functions is refused with the Failed sentence; error is then
    // empty if the compiler itself succeeded.
    if (!compiledFunctionCode(list, row, &code, &error) || !modbusFunctionFromCode(code, &function)) {
        setText(refusal, texts.text(ProbeTexts::Failed).arg(error));
        return false;
    }
    // The count must fit both the function and the address space, e.g. address 65500 with function
    // 3 allows min(125, 36) = 36 points.
    const int limit = qMin(maxPointCount(function), 65536 - address);
    if (!reader.number(AccessField::NPoint, 1, limit, &count, refusal))
        return false;
    request->list = list;
    request->rowNumber = rowNumber;
    request->type = row.type;
    // The call's values stay empty here, even for a write.
    request->call = ModbusCall{slave, function, address, count, {}};
    return true;
}

bool probeSerialLine(const ParGenSet &parameters, const QString &parameterFile, const QString &device,
                     const TextTable &texts, SerialLine *line, QString *refusal)
{
    // Only the parameter file's own name decides: without one, the refusal names ParGen.xml;
    // otherwise it names the full path in native separators.
    const QString fileName = QFileInfo(parameterFile).fileName().isEmpty() ? QStringLiteral("ParGen.xml")
                                                                           : QDir::toNativeSeparators(parameterFile);
    const auto refuse = [&](ParGenPar par) {
        setText(refusal, texts.text(ProbeTexts::SerialSettingUnusable)
                             .arg(fileName, parGenElement(par), parameters[par]));
        return false;
    };
    const int baudIndex = parameters.index(ParGenPar::MODBUS_MASTER_BAUDRATE);
    const int parityIndex = parameters.index(ParGenPar::MODBUS_MASTER_PARITY);
    const int stopIndex = parameters.index(ParGenPar::MODBUS_MASTER_STOPBITS);
    const QStringList bauds = parGenEntries(ParGenPar::MODBUS_MASTER_BAUDRATE);
    if (baudIndex < 0)
        return refuse(ParGenPar::MODBUS_MASTER_BAUDRATE);
    // The baud rate is the text of the list entry at the stored index, read as a number.
    const int baudRate = bauds.at(baudIndex).toInt();
    // 625000 baud has no termios speed on Linux; libmodbus would quietly
    // open the line at 9600 instead.
    if (baudRate == 625000)
        return refuse(ParGenPar::MODBUS_MASTER_BAUDRATE);
    if (parityIndex < 0)
        return refuse(ParGenPar::MODBUS_MASTER_PARITY);
    if (stopIndex < 0)
        return refuse(ParGenPar::MODBUS_MASTER_STOPBITS);
    int timeout = 0;
    // 0 ms passes this check; the master raises a zero time-out to 1 ms when it opens the line.
    if (!tryIntFromText(parameters[ParGenPar::MODBUS_MASTER_TIMEOUT], &timeout) || timeout < 0 || timeout > 100000)
        return refuse(ParGenPar::MODBUS_MASTER_TIMEOUT);

    line->device = device;
    line->baudRate = baudRate;
    // Index 0, 1 or 2 picks 'N', 'O' or 'E', and stop-bit index 0 or 1 becomes 1 or 2 stop bits.
    line->parity = "NOE"[parityIndex];  // NONE, ODD, EVEN
    line->stopBits = stopIndex + 1;
    line->responseTimeout = std::chrono::milliseconds(timeout);
    return true;
}

bool parseProbeValues(const QString &text, const ModbusCall &call, const TextTable &texts, QVector<quint16> *values,
                      QString *error)
{
    const bool bits = isBitFunction(call.function);
    const int highest = bits ? 1 : 0xFFFF;
    // Blank text gives zero parts rather than one empty part, so the count message reports 0
    // values typed.
    const QStringList parts = text.trimmed().isEmpty() ? QStringList() : text.split(QLatin1Char(','));
    if (parts.size() != call.count) {
        setText(error, texts.text(ProbeTexts::ValueCount).arg(call.count).arg(parts.size()));
        return false;
    }
    QVector<quint16> parsed;
    parsed.reserve(parts.size());
    for (const QString &part : parts) {
        int value = 0;
        // Bit functions take only 0 or 1, and registers 0 to 65535; e.g. '1, 2' for two coils is
        // refused at 2, with 1 as the highest value.
        if (!tryIntFromText(part.trimmed(), &value) || value < 0 || value > highest) {
            setText(error, texts.text(ProbeTexts::ValueInvalid).arg(part.trimmed()).arg(highest));
            return false;
        }
        parsed.append(quint16(value));
    }
    *values = parsed;
    return true;
}

ProbeOutcome sendProbe(const SerialLine &line, const ModbusCall &call)
{
    ProbeOutcome outcome;
    // The master is local: the line is opened for this one call, and the master's destructor
    // closes it and frees the context when the function returns.
    ModbusRtuMaster master;
    QString error;
    if (!master.open(line, &error)) {
        outcome.reply.status = ModbusReply::Status::Failed;
        outcome.reply.error = error;
        return outcome;
    }
    // opened tells a device that could not be opened apart from a call that failed on an open
    // line, since both can carry status Failed.
    outcome.opened = true;
    outcome.reply = master.transact(call);
    return outcome;
}
