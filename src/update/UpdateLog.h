#pragma once

#include "foundation/Loaded.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

struct UpdateSummary;
struct UpdaterResult;

// The record of what was loaded where: update-log.csv in the project's
// folder, one row per Execute. CSV of five columns (time, device address,
// project, what was loaded, the updater's result) under a title row, cells
// separated by "," and quoted when they hold a comma, a quote or a line
// break (quotes doubled), lines ended by CR LF, UTF-8. The cells are
// English whatever the language of the windows.
struct UpdateLogEntry {
    QString time;  // ISO 8601 with the offset from UTC, e.g. 2026-12-13T06:04:37+01:00
    QString deviceAddress;
    QString project;
    QString loaded;
    QString result;

    bool operator==(const UpdateLogEntry &) const = default;
};

inline constexpr int UpdateLogColumns = 5;

// PROJECT_FOLDER/update-log.csv
QString updateLogFile(const QString &projectFolder);

// The time as a log cell.
QString updateLogTime(const QDateTime &time);

// The row for one Execute: what the summary says was chosen (each file by
// name, a missing one marked, the banks with their sizes, read-back noted).
UpdateLogEntry updateLogEntry(const QDateTime &time, const UpdateSummary &summary, const UpdaterResult &result);
QString loadedText(const UpdateSummary &summary);

// The title row and one CSV line, each ended by CR LF.
QByteArray updateLogTitleLine();
QByteArray updateLogLine(const UpdateLogEntry &entry);

// Adds the entry at the end of the file, creating it with its title row
// first. The whole file is replaced atomically (never through a symbolic
// link); a file that cannot be read is left as it is. False with the
// reason in *error.
bool appendUpdateLog(const QString &path, const UpdateLogEntry &entry, QString *error);

// The rows of a log, title row left out, oldest first. Missing when there
// is no log yet; Malformed (with the rows before the fault) when the file
// cannot be read or a quoted cell is not closed. A row with fewer cells is
// filled with empty ones, extra cells are dropped.
Loaded<QList<UpdateLogEntry>> readUpdateLog(const QString &path);
Loaded<QList<UpdateLogEntry>> parseUpdateLog(const QByteArray &bytes);
