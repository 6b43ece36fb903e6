#pragma once

#include <QByteArray>
#include <QString>

// Velcaro.xml beside the program: last project, last device address,
// language and the four option flags.
struct Settings {
    QString projectName;
    QString ipAddress = QStringLiteral("192.168.2.205");
    QString language = QStringLiteral("English");
    bool enableInternet = false;
    bool enableUpdate = false;
    bool enableJumpTable = false;
    bool enableAutoSize = false;
};

// Reads the settings; a missing or malformed file gives the defaults, and
// every value falls back to its own default on its own.
Settings readSettings(const QString &path);
Settings parseSettings(const QByteArray &bytes);

QByteArray settingsBytes(const Settings &settings);
// Replaces the file atomically; a file that already holds these bytes is
// left untouched. A link is refused.
bool writeSettings(const QString &path, const Settings &settings, QString *error);
