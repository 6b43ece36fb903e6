#pragma once

#include "update/UpdateJob.h"

#include <QList>
#include <QString>

class Project;

// One file the updater is to load, as found on disk just before Execute.
struct UpdateFile {
    QString name;       // file name, e.g. "Sim7240.sim"
    QString path;       // as written into the job
    bool present = false;
    qint64 size = -1;   // bytes; -1 when the file is not there

    bool operator==(const UpdateFile &) const = default;
};

// What one Execute would load, and where: gathered from the project's
// files, the bin folder and the MASTER folder so the user can look before
// the updater starts.
struct UpdateSummary {
    QString projectName;
    QString deviceAddress;    // as typed in the address boxes

    // The PROFINET address of the project's parameters (the defaults when
    // ParGen.xml is missing); empty when it is no usable address.
    QString projectAddress;
    // The typed address and the project's address name different devices.
    bool addressDiffers = false;

    UpdateChoice choice;
    QList<UpdateFile> firmware;  // the two images, when firmware is chosen
    QList<UpdateFile> banks;     // the three banks, when the project is chosen

    // Requests in the banks (enabled rows); -1 when the table could not be read.
    int readRequests = -1;
    int writeRequests = -1;
    QString requestError;        // why the counts are unknown

    // Firmware images chosen but not in MASTER.
    QStringList missingFirmware() const;
    // Banks chosen but not in the bin folder.
    QStringList missingBanks() const;
};

struct UpdateSummaryInput {
    QString deviceAddress;
    UpdateChoice choice;
    QString masterFolder;
};

// Reads the project's parameters and request table and looks at the files
// of the job; nothing is written.
UpdateSummary summarizeUpdate(const Project &project, const UpdateSummaryInput &input);

// Both texts name one device: the same four numbers, blanks and leading
// zeros aside. False when either is not an address.
bool sameDeviceAddress(const QString &a, const QString &b);
