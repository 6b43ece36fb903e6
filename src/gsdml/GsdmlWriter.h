#pragma once

#include "foundation/Loaded.h"

#include <QByteArray>
#include <QDate>
#include <QString>

class Project;

// The PROFINET device description (GSDML file) of a project: fixed text but
// for the station name and the two cyclic data lengths, which come from the
// project's ParGen.xml.

// "GSDML-V2.31-Norvane-QD7240": the fixed start of the file name.
QString gsdmlFileNamePrefix();
// "-" + yyyyMMdd of date + ".xml": the fixed end of the file name.
QString gsdmlFileNameSuffix(const QDate &date);
// The file name with the user's part: nothing when it is empty or blank,
// else preceded by "_" unless it already begins with one; kept untrimmed.
QString gsdmlFileName(const QString &userPart, const QDate &date);

struct GsdmlValues {
    int inputLength = 512;   // MODBUS_MASTER_NB_OUT: converter to controller
    int outputLength = 512;  // MODBUS_MASTER_NB_IN: controller to converter
    QString stationName = QStringLiteral("SERIAL");  // also when empty or blank
};

// Reads the three values from ParGen.xml (defaults when it is missing);
// Malformed ("not readable as XML: ...") when it is not XML.
Loaded<GsdmlValues> readGsdmlValues(const QString &parameterFile);

// The whole document: UTF-8 with a byte-order mark, CR LF after every line.
// The station name is escaped for XML, so no name can break the document,
// and a character beyond ASCII is written as a character reference, so the
// name reads the same whichever of the BOM (UTF-8) and the declaration
// (iso-8859-1) a tool believes.
QByteArray gsdmlDocument(const GsdmlValues &values);

// Reads the project's ParGen.xml and replaces the file at outputPath
// atomically; false with *error naming the file and the fault or the
// system's reason.
bool writeGsdmlFile(const Project &project, const QString &outputPath, QString *error);
