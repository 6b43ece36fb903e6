#pragma once

#include <QDomDocument>
#include <QString>

// What the user chose in the second stage of the Update Device dialog.
struct UpdateChoice {
    bool Firmware = true;   // load the two firmware images
    bool readFirm = true;  // read the firmware back when finished
    bool Conf = true;       // load the three banks of the project
    bool readConf = true;  // read the banks back when finished
};

// Ethernet_Update.xml and Ethernet_Update.exe in the program folder.
QString updateJobFile(const QString &programFolder);
QString updaterProgram(const QString &programFolder);

// The updater's job: the device address, its ports and protections, and
// the operations chosen (two firmware images from masterFolder, the three
// banks from projectFolder/bin).
QDomDocument buildUpdateJob(const QString &ipAddress, const UpdateChoice &choice,
                              const QString &masterFolder, const QString &projectFolder);
