/*
 * Formats probe requests, serial lines and outcomes as sentences from the text table, and also
 * builds value listings and a JSON object for command-line output. probeOutcomeJson reuses
 * probeOutcomeText and exceptionMeaning, so the window, the text output and the JSON share one
 * wording.
 */
#include "modbus/ProbeReport.h"

#include "modbus/ProbeTexts.h"

#include "foundation/TextTable.h"

#include <QJsonArray>

namespace {

QString parityName(char parity)
{
    const QStringList names = parGenEntries(ParGenPar::MODBUS_MASTER_PARITY);  // NONE, ODD, EVEN
    // Maps the parity letter to its list entry: 'O' gives 1, 'E' gives 2, and any other letter
    // gives 0.
    const int index = parity == 'O' ? 1 : parity == 'E' ? 2 : 0;
    return names.value(index);
}

QString stopBitsName(int stopBits)
{
    // Two stop bits take the second entry; any other count takes the first.
    return parGenEntries(ParGenPar::MODBUS_MASTER_STOPBITS).value(stopBits == 2 ? 1 : 0);
}

QString statusName(ModbusReply::Status status)
{
    switch (status) {
    case ModbusReply::Status::Ok: return QStringLiteral("ok");
    case ModbusReply::Status::Exception: return QStringLiteral("exception");
    case ModbusReply::Status::Timeout: return QStringLiteral("timeout");
    case ModbusReply::Status::Failed: return QStringLiteral("failed");
    }
    return QString();
}

}  // namespace

QString probeRequestText(const ProbeRequest &request, const TextTable &texts)
{
    const ModbusCall &call = request.call;
    return texts.text(ProbeTexts::RequestLine)
        .arg(call.slave)
        .arg(int(call.function))
        .arg(request.type.trimmed())
        .arg(call.address)
        .arg(call.count);
}

QString probeLineText(const SerialLine &line, const TextTable &texts)
{
    return texts.text(ProbeTexts::SerialLine)
        .arg(line.baudRate)
        .arg(parityName(line.parity), stopBitsName(line.stopBits))
        .arg(qint64(line.responseTimeout.count()));
}

QString exceptionMeaning(int code, const TextTable &texts)
{
    // Codes 1 to 8 use consecutive rows from FirstExceptionMeaning. Code 9 has no row, so 10 and
    // 11 sit one row lower: code 11 reads row FirstExceptionMeaning + 9.
    if (code >= 1 && code <= 8)
        return texts.text(ProbeTexts::FirstExceptionMeaning + code - 1);
    if (code == 10 || code == 11)
        return texts.text(ProbeTexts::FirstExceptionMeaning + code - 2);
    return QStringLiteral("?");
}

QString probeOutcomeText(const ProbeOutcome &outcome, const SerialLine &line, const TextTable &texts)
{
    const ModbusReply &reply = outcome.reply;
    switch (reply.status) {
    case ModbusReply::Status::Ok:
        return texts.text(ProbeTexts::Answered);
    case ModbusReply::Status::Exception:
        return texts.text(ProbeTexts::Exception)
            .arg(reply.exceptionCode)
            .arg(exceptionMeaning(reply.exceptionCode, texts));
    case ModbusReply::Status::Timeout:
        return texts.text(ProbeTexts::Timeout).arg(qint64(line.responseTimeout.count()));
    case ModbusReply::Status::Failed:
        // Failed breaks to the shared return below, which also covers any value outside the enum.
        break;
    }
    return texts.text(ProbeTexts::Failed).arg(reply.error);
}

QStringList probeValueLines(const ModbusCall &call, const ModbusReply &reply)
{
    QStringList lines;
    const bool bits = isBitFunction(call.function);
    for (qsizetype i = 0; i < reply.values.size(); ++i) {
        const quint16 value = reply.values.at(i);
        // Addresses count up from the call's start and are padded to five characters so the
        // columns line up; e.g. start 10 gives '12   ' for the third value.
        const QString address = QString::number(call.address + i).leftJustified(5);
        if (bits)
            lines.append(QStringLiteral("%1  %2").arg(address).arg(value));
        else
            lines.append(QStringLiteral("%1  0x%2  %3")
                             .arg(address, QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper())
                             .arg(value));
    }
    return lines;
}

QString probeValuesText(const QVector<quint16> &values)
{
    QStringList parts;
    for (quint16 value : values)
        parts.append(QString::number(value));
    // Decimal only, joined by a comma and a space: {1, 2, 3} gives '1, 2, 3'.
    return parts.join(QStringLiteral(", "));
}

QJsonObject probeOutcomeJson(const ProbeOutcome &outcome, const SerialLine &line, const TextTable &texts)
{
    const ModbusReply &reply = outcome.reply;
    QJsonObject object;
    object.insert(QStringLiteral("status"), statusName(reply.status));
    QJsonArray values;
    for (quint16 value : reply.values)
        values.append(int(value));
    object.insert(QStringLiteral("values"), values);
    const bool exception = reply.status == ModbusReply::Status::Exception;
    // Fields that do not apply are JSON null rather than left out, so every key is present in
    // every outcome.
    object.insert(QStringLiteral("exceptionCode"), exception ? QJsonValue(reply.exceptionCode) : QJsonValue());
    object.insert(QStringLiteral("exceptionMeaning"),
                  exception ? QJsonValue(exceptionMeaning(reply.exceptionCode, texts)) : QJsonValue());
    object.insert(QStringLiteral("error"), reply.error.isEmpty() ? QJsonValue() : QJsonValue(reply.error));
    object.insert(QStringLiteral("message"), probeOutcomeText(outcome, line, texts));
    return object;
}
