#pragma once

#include <QString>

// One configuration project: a folder holding the communication parameters
// (ParGen.xml), the Modbus request table (ModbusM_SetAccess.xml) and a "bin"
// folder for the compiled image banks. A value: nothing here touches disk.
class Project {
public:
    Project() = default;
    Project(const QString &name, const QString &folder);
    // A project whose name is the last part of its folder.
    static Project fromFolder(const QString &folder);

    QString name() const { return m_name; }
    QString folder() const { return m_folder; }
    QString parameterFile() const;
    QString accessFile() const;
    QString binFolder() const;

    bool operator==(const Project &other) const = default;

private:
    QString m_name;
    QString m_folder;
};
