/*
 * Builds the updater's XML job from the user's choice. Two fixed tables describe the firmware
 * operations and the bank operations, and each row of a chosen table becomes one Operation
 * element. The file path, read-back flag and go-to-app flag of each element are filled from the
 * job. jobFiles walks the same tables under the same conditions, so its list lines up with the
 * Operation elements. writeJobFile builds the document and hands it to writeXmlDocument.
 */
#include "update/UpdateJob.h"

#include "foundation/AtomicFile.h"

#include <array>

namespace {

// How an operation's value depends on the user's choice.
enum class Flag { Zero, One, ReadBackFirmware, ReadBackProject, NoProject };

// One row of an operation table. The string fields are copied into the job exactly as written, so
// changing their text changes the job file.
struct Operation {
    const char *protection;
    bool inMaster;  // file in the MASTER folder, else in the project's bin folder
    const char *fileName;
    const char *startAddress;
    const char *bankType;
    Flag readBack;
    const char *writeCss;
    const char *addressCss;
    const char *commandCss;
    Flag goToAppAfter;
};

// Both firmware rows use Flag::NoProject, so Ope_GoToApp_After is 1 only when the project banks
// are not chosen. For example, choosing firmware plus project gives 0 for both firmware
// operations.
constexpr std::array<Operation, 2> FirmwareOperations{{
    {"0x78", true, "Sim7240.sim", "0x8000", "1", Flag::ReadBackFirmware, "1", "0x78100", "0x0B", Flag::NoProject},
    {"0x49A", true, "Sim7240_K64.sim", "0x8000", "1", Flag::ReadBackFirmware, "1", "0x7A00", "0x02", Flag::NoProject},
}};

// The read-back of the bank rows follows readBackProject, while their go-to-app flag is fixed per
// row as 1, 0 and 1 in order.
constexpr std::array<Operation, 3> BankOperations{{
    {"0x78", false, "bank.bin", "0x68000", "2", Flag::ReadBackProject, "0", "0x50100", "0x0B", Flag::One},
    {"0x49A", false, "bank1.bin", "0x07000", "2", Flag::ReadBackProject, "0", "0x50100", "0x0B", Flag::Zero},
    {"0x49A", false, "bank2.bin", "0x80000", "2", Flag::ReadBackProject, "0", "0x50100", "0x0B", Flag::One},
}};

// Flag::Zero and Flag::One are fixed values; the other flags are read from the choice, and
// NoProject is the inverse of choice.project. For example, NoProject with project chosen gives
// "0".
QString flagText(Flag flag, const UpdateChoice &choice)
{
    bool set = false;
    switch (flag) {
    case Flag::Zero: set = false; break;
    case Flag::One: set = true; break;
    case Flag::ReadBackFirmware: set = choice.readBackFirmware; break;
    case Flag::ReadBackProject: set = choice.readBackProject; break;
    case Flag::NoProject: set = !choice.project; break;
    }
    return set ? QStringLiteral("1") : QStringLiteral("0");
}

// Adds <name>text</name>; an empty text gives an element without text.
void addText(QDomDocument &doc, QDomElement &parent, const char *name, const QString &text)
{
    QDomElement element = doc.createElement(QLatin1String(name));
    if (!text.isEmpty())
        element.appendChild(doc.createTextNode(text));
    parent.appendChild(element);
}

// Firmware paths are masterFolder/<name> and bank paths are projectFolder/bin/<name>. For example,
// projectFolder "C:/P" with bank.bin gives "C:/P/bin/bank.bin". Whether the file exists is not
// checked here.
QString operationFile(const Operation &op, const UpdateJob &job)
{
    return op.inMaster ? job.masterFolder + QLatin1Char('/') + QLatin1String(op.fileName)
                       : job.projectFolder + QStringLiteral("/bin/") + QLatin1String(op.fileName);
}

// Writes the child elements in a fixed order. Only the protection, file name, start address, bank
// type, the three CSS fields and the two flags vary per row; all other elements hold constants.
void addOperation(QDomDocument &doc, QDomElement &operations, const Operation &op, const UpdateJob &job)
{
    const QString file = operationFile(op, job);
    QDomElement e = doc.createElement(QStringLiteral("Operation"));
    addText(doc, e, "Ope_Protection_Enabled", QLatin1String(op.protection));
    addText(doc, e, "Ope_GoToBoot_Before", QStringLiteral("0"));
    addText(doc, e, "Ope_GoToApp_Before", QStringLiteral("0"));
    // Left empty, which gives an element without text, while the root carries the device address
    // in IP_Address_Dev.
    addText(doc, e, "Ope_IP_Address", QString());
    addText(doc, e, "Ope_Port", QStringLiteral("2008"));
    addText(doc, e, "Ope_Port_Sec", QStringLiteral("2007"));
    addText(doc, e, "Ope_Erase_Memory", QStringLiteral("0"));
    addText(doc, e, "Ope_FileName", file);
    addText(doc, e, "Ope_Start_Address", QLatin1String(op.startAddress));
    addText(doc, e, "Ope_Memory_Type", QStringLiteral("0"));
    addText(doc, e, "Ope_Bank_Type", QLatin1String(op.bankType));
    addText(doc, e, "Ope_Read_Back", flagText(op.readBack, job.choice));
    addText(doc, e, "Ope_Write_CSS", QLatin1String(op.writeCss));
    addText(doc, e, "Ope_Address_CSS", QLatin1String(op.addressCss));
    addText(doc, e, "Ope_Command_CSS", QLatin1String(op.commandCss));
    addText(doc, e, "Ope_Write_Internal_Data", QStringLiteral("0"));
    addText(doc, e, "Ope_WID_Address", QStringLiteral("0x78300"));
    addText(doc, e, "Ope_WID_Command", QStringLiteral("0x0B"));
    addText(doc, e, "Ope_WID_Data", QString());
    addText(doc, e, "Ope_GoToApp_After", flagText(op.goToAppAfter, job.choice));
    operations.appendChild(e);
}

}  // namespace

// Must iterate in the same order and under the same conditions as buildUpdateJob, so that the n-th
// JobFile is the file of the n-th Operation. With both parts chosen it gives five files; with
// neither it gives an empty list.
QList<JobFile> jobFiles(const UpdateJob &job)
{
    QList<JobFile> files;
    if (job.choice.firmware)
        for (const Operation &op : FirmwareOperations)
            files.append({JobFile::Kind::Firmware, operationFile(op, job)});
    if (job.choice.project)
        for (const Operation &op : BankOperations)
            files.append({JobFile::Kind::Bank, operationFile(op, job)});
    return files;
}

QString updateJobFile(const QString &programFolder)
{
    return programFolder + QStringLiteral("/Ethernet_Update.xml");
}

QString updaterProgram(const QString &programFolder)
{
    return programFolder + QStringLiteral("/Ethernet_Update.exe");
}

// The root holds the fixed header values and a Protections element with two entries, followed by
// Operations. With neither part chosen, Operations is still written as an empty element.
QDomDocument buildUpdateJob(const UpdateJob &job)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("Ethernet_Update"));
    doc.appendChild(root);
    addText(doc, root, "Version", QStringLiteral("1000"));
    addText(doc, root, "Title", QStringLiteral("Norvane - QX7240 Ethernet Update"));
    addText(doc, root, "IP_Address_Dev", job.deviceAddress);
    addText(doc, root, "Application_Port", QStringLiteral("5000"));
    addText(doc, root, "Boot_Port", QStringLiteral("2008"));
    addText(doc, root, "Boot_Port_Sec", QStringLiteral("2007"));
    addText(doc, root, "Address_Protection", QStringLiteral("0x78000"));
    addText(doc, root, "Address_Protection_Sec", QStringLiteral("0x07800"));
    QDomElement protections = doc.createElement(QStringLiteral("Protections"));
    addText(doc, protections, "Protection", QStringLiteral("0x78"));
    addText(doc, protections, "Protection", QStringLiteral("0x49A"));
    root.appendChild(protections);

    QDomElement operations = doc.createElement(QStringLiteral("Operations"));
    // Firmware operations always come before the bank operations.
    if (job.choice.firmware)
        for (const Operation &op : FirmwareOperations)
            addOperation(doc, operations, op, job);
    if (job.choice.project)
        for (const Operation &op : BankOperations)
            addOperation(doc, operations, op, job);
    root.appendChild(operations);
    return doc;
}

bool writeJobFile(const QString &path, const UpdateJob &job, QString *error)
{
    // The document is built anew on each call, so the file always reflects the job as passed.
    return writeXmlDocument(path, buildUpdateJob(job), error);
}
