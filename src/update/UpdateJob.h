#pragma once

#include <QDomDocument>
#include <QList>
#include <QString>

// What the user chose in the second stage of the Update Device dialog.
struct UpdateChoice {
    bool firmware = true;          // load the two firmware images
    bool readBackFirmware = true;  // read the firmware back when finished
    bool project = true;           // load the three banks of the project
    bool readBackProject = true;   // read the banks back when finished
};

// Everything the updater's job file says.
struct UpdateJob {
    QString deviceAddress;
    UpdateChoice choice;
    QString masterFolder;   // holds the two firmware images
    QString projectFolder;  // its bin folder holds the three banks
};

// One file an operation of the job loads.
struct JobFile {
    enum class Kind { Firmware, Bank };
    Kind kind;
    QString path;  // as the job's Ope_FileName gives it
};

// The files of the chosen operations, in the job's order.
QList<JobFile> jobFiles(const UpdateJob &job);

// Ethernet_Update.xml and Ethernet_Update.exe in the program folder.
QString updateJobFile(const QString &programFolder);
QString updaterProgram(const QString &programFolder);

// The updater's job: the device address, its ports and protections, and
// the operations chosen.
QDomDocument buildUpdateJob(const UpdateJob &job);

// Writes the job to path, replacing the whole file or leaving it as it was;
// false with the system's reason in *error.
bool writeJobFile(const QString &path, const UpdateJob &job, QString *error = nullptr);
