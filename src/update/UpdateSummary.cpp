/*
 * Gathers what one Execute would load and where, without writing anything. summarizeUpdate reads
 * the project's PROFINET address from its parameter file, asks jobFiles which files the chosen job
 * needs and looks at each on disk, then counts the requests in the project's request table. Files
 * are sorted by their job kind into the firmware or the banks list, which missingFirmware and
 * missingBanks later filter down to names. sameDeviceAddress compares two dotted texts by the
 * value of each part.
 */
#include "update/UpdateSummary.h"

#include "comm/ParGenFile.h"
#include "foundation/IntText.h"
#include "foundation/Project.h"
#include "image/RequestTable.h"
#include "update/ValidIP.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Modbus function codes 5, 6, 15 and 16 are the write functions: single coil, single register,
// multiple coils and multiple registers. Every other code counts as a read.
bool isWriteFunction(quint8 functionCode)
{
    return functionCode == 5 || functionCode == 6 || functionCode == 15 || functionCode == 16;
}

// A file that is not there, or a path naming a folder, gets present false and size -1, so the
// summary can tell it apart from an empty file of size 0.
UpdateFile lookAt(const QString &path)
{
    const QFileInfo info(path);
    UpdateFile file;
    file.name = info.fileName();
    file.path = path;
    file.present = info.isFile();
    file.size = file.present ? info.size() : -1;
    return file;
}

// The address the project's parameters give the converter, or nothing
// when its four parts do not make an address.
QString projectAddressOf(const Project &project)
{
    // Each of the four parameters is one part of the address. Joining them with dots lets
    // isValidIp check them as one text.
    const ParGenSet set = readParGenFile(project.parameterFile()).value;
    const QString text = QStringList{set[ParGenPar::PROFINET_IP1], set[ParGenPar::PROFINET_IP2],
                                     set[ParGenPar::PROFINET_IP3], set[ParGenPar::PROFINET_IP4]}
                             .join(QLatin1Char('.'));
    IpOctetTexts octets;
    if (!isValidIp(text, &octets))
        return {};
    // Each part is rebuilt from its number, so two ways of writing one address give one text,
    // blanks and leading zeros aside.
    QStringList numbers;
    for (const QString &octet : octets)
        numbers << QString::number(intFromText(octet, 0));
    return numbers.join(QLatin1Char('.'));
}

QStringList missingNames(const QList<UpdateFile> &files)
{
    QStringList names;
    for (const UpdateFile &f : files)
        if (!f.present)
            names << f.name;
    return names;
}

}  // namespace

QStringList UpdateSummary::missingFirmware() const
{
    return missingNames(firmware);
}

QStringList UpdateSummary::missingBanks() const
{
    return missingNames(banks);
}

bool sameDeviceAddress(const QString &a, const QString &b)
{
    IpOctetTexts first;
    IpOctetTexts second;
    if (!isValidIp(a, &first) || !isValidIp(b, &second))
        return false;
    // Both texts are valid here, so each part is a number from 0 to 255. The fallback -1 is never
    // compared.
    return std::equal(first.begin(), first.end(), second.begin(), [](const QString &x, const QString &y) {
        return intFromText(x, -1) == intFromText(y, -1);
    });
}

UpdateSummary summarizeUpdate(const Project &project, const UpdateSummaryInput &input)
{
    UpdateSummary summary;
    summary.projectName = project.name();
    summary.deviceAddress = input.deviceAddress;
    summary.choice = input.choice;
    summary.projectAddress = projectAddressOf(project);
    // An empty project address means no usable address, so nothing is reported as differing in
    // that case.
    summary.addressDiffers = !summary.projectAddress.isEmpty()
                             && !sameDeviceAddress(summary.projectAddress, input.deviceAddress);

    UpdateJob job;
    job.choice = input.choice;
    job.masterFolder = input.masterFolder;
    job.projectFolder = project.folder();
    for (const JobFile &file : jobFiles(job))
        (file.kind == JobFile::Kind::Firmware ? summary.firmware : summary.banks).append(lookAt(file.path));

    const Loaded<QList<ModbusRequest>> requests = readRequestTable(project.accessFile());
    // Counts stay -1 when the table is malformed; requestError says why instead. Reads are the
    // rows left over: with 10 requests of which 3 write, the summary shows 7 reads.
    if (requests.malformed()) {
        summary.requestError = requests.error;
    } else {
        const auto writes = std::count_if(requests.value.begin(), requests.value.end(),
                                          [](const ModbusRequest &r) { return isWriteFunction(r.functionCode); });
        summary.writeRequests = int(writes);
        summary.readRequests = int(requests.value.size() - writes);
    }
    return summary;
}
