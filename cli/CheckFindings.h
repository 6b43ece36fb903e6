#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

class Project;

// What qx7240-cli check finds in a project: the failures of the dialogs'
// save checks and the warnings about what a save or the device would do
// otherwise than the table suggests.
namespace Cli {

// The part of the project a finding is about: the whole access file, the
// parameters, or one list of the request table.
enum class FindingList { None, Parameters, Read, Write };

struct Finding {
    QString file;   // the path of the file it is about
    FindingList list = FindingList::None;
    int row = 0;    // in its list, from 1; 0 when not about one row
    QString field;  // the element or attribute; empty when about the whole file or list
    QString message;
};

struct CheckReport {
    QList<Finding> failures;  // parameters in check order, then requests in table order
    QList<Finding> warnings;  // dropped rows, overlaps, numbering shifts
};

// Reads the project's two files (a missing one gives its defaults) and
// checks them. The files must be readable: a read that fails at the
// system level is the caller's to report first.
CheckReport checkProject(const Project &project);

// "FILE: WHERE: MESSAGE", WHERE being the field, "Modbus_Read row 3, Type"
// or nothing; "warning: " before the message of a warning.
QString findingLine(const Finding &finding, bool warning);

// {"file", "list", "row", "field", "message"}; list is "parameters", "read"
// or "write", and list, row and field are null where they do not apply.
QJsonObject findingJson(const Finding &finding);

}  // namespace Cli
