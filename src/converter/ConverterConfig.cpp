/*
 * Turns a decoded bank set into the converter's configuration, refusing it with a one-line reason
 * in *error when the set is inconsistent, has no parameter block, holds a serial code outside the
 * known ones or a baud rate of 0, or gives images over 65535 bytes. readConverterConfig reads the
 * bin folder first and hands a loaded set on to converterConfig. Small helpers map the bank codes
 * and return nothing for an unknown code.
 */
#include "converter/ConverterConfig.h"

#include "image/BankDecoder.h"

namespace {

void setError(QString *error, const QString &text)
{
    // error may be null when the caller wants only the result.
    if (error)
        *error = text;
}

QString issueText(const BankIssue &issue)
{
    const QString where = issue.field.isEmpty() ? issue.file : issue.file + QLatin1Char(' ') + issue.field;
    return where + QStringLiteral(": ") + issue.message;
}

// Parity as the banks store it: 0 none, 1 odd, 2 even.
std::optional<char> parityLetter(quint32 parity)
{
    switch (parity) {
    case 0: return 'N';
    case 1: return 'O';
    case 2: return 'E';
    default: return std::nullopt;
    }
}

// Stop bits as the banks store them: 0 one stop bit, 2 two.
std::optional<int> stopBitCount(quint32 stopBits)
{
    switch (stopBits) {
    case 0: return 1;
    case 2: return 2;
    default: return std::nullopt;
    }
}

// An offset stored plus one, 0 when the field is off.
std::optional<int> storedOffset(quint32 stored)
{
    if (stored == 0)
        return std::nullopt;
    // A stored 5 gives byte offset 4.
    return int(stored - 1);
}

}  // namespace

std::optional<ConverterConfig> converterConfig(const BankSet &set, QString *error)
{
    if (!set.consistent()) {
        QString text = issueText(set.issues.first());
        if (set.issues.size() > 1)
            text += QStringLiteral(" (and %1 more inconsistencies)").arg(set.issues.size() - 1);
        setError(error, text);
        return std::nullopt;
    }
    if (!set.bank) {
        setError(error, QStringLiteral("bank.bin holds no parameter block"));
        return std::nullopt;
    }
    const ParameterValues &v = set.bank->values;
    const std::optional<char> parity = parityLetter(v.parity);
    const std::optional<int> stopBits = stopBitCount(v.stopBits);
    // Stop bits code 1 is not listed, so it is refused just like an unknown parity.
    if (!parity || !stopBits || v.baudRate == 0) {
        setError(error, QStringLiteral("the serial settings (%1 bit/s, parity %2, stop bits %3) cannot be opened")
                            .arg(v.baudRate).arg(v.parity).arg(v.stopBits));
        return std::nullopt;
    }

    // No converter has areas this large; the bound keeps the images small.
    constexpr quint32 LargestArea = 0xFFFF;
    if (v.bytesIn > LargestArea || v.bytesOut > LargestArea) {
        setError(error, QStringLiteral("the process images (%1 bytes in, %2 out) are larger than %3 bytes")
                            .arg(v.bytesIn).arg(v.bytesOut).arg(LargestArea));
        return std::nullopt;
    }

    ConverterConfig config;
    config.line.baudRate = int(v.baudRate);
    config.line.parity = *parity;
    config.line.stopBits = *stopBits;
    config.timeout = std::chrono::milliseconds(v.timeout);
    // The serial line waits for an answer as long as a request may take.
    config.line.responseTimeout = config.timeout;
    config.cyclicDelay = std::chrono::milliseconds(v.cyclicDelay);
    // Bytes out is what the converter sends to the controller: its input data.
    config.inputBytes = int(v.bytesOut);
    config.outputBytes = int(v.bytesIn);
    config.diagnosticByte = storedOffset(v.diagnosticAddress);
    config.pollFieldByte = storedOffset(v.pollsAddress);
    config.enableBitsSetMeanEnable = v.modeEnable;
    config.clearDataOnError = v.clearData;
    // The order of set.requests is kept, so poll n stays requests[n - 1].
    for (const DecodedRequest &decoded : set.requests)
        config.requests.append(decoded.request);
    return config;
}

std::optional<ConverterConfig> readConverterConfig(const QString &binFolder, QString *error)
{
    const Loaded<BankSet> load = readBankSet(binFolder);
    if (load.malformed()) {
        setError(error, load.error);
        return std::nullopt;
    }
    if (load.missing()) {
        setError(error, QStringLiteral("%1 holds no bank.bin, bank1.bin or bank2.bin").arg(binFolder));
        return std::nullopt;
    }
    return converterConfig(load.value, error);
}
