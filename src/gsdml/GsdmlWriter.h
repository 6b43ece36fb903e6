#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

// The PROFINET device description (GSDML file) of the active project: fixed
// text but for the station name and the two cyclic data lengths, which come
// from UComon::fileParGen.
namespace Gsdml {

// "GSDML-V2.31-Norvane-QD7240"
QString fixedPart1();
// "-" + yyyyMMdd of date + ".xml"
QString fixedPart2(const QDate &date);
// The file name from the user's part: nothing when it is empty or blank,
// else preceded by "_" unless it already begins with one; kept untrimmed.
QString fileName(const QString &userPart, const QDate &date);

struct GsdmlValues {
    int inputLength = 512;   // MODBUS_MASTER_NB_OUT: converter to controller
    int outputLength = 512;  // MODBUS_MASTER_NB_IN: controller to converter
    QString stationName;     // "SERIAL" when missing, empty or blank
};

// Reads the three values from ParGen.xml (defaults when it is missing);
// false with *error naming the file when it is not readable XML.
bool readGsdmlValues(GsdmlValues *values, QString *error);

// The whole document: UTF-8 with a byte-order mark, CR LF after every line.
// The station name is escaped for XML, so no name can break the document,
// and a character beyond ASCII is written as a character reference, so the
// name reads the same whichever of the BOM (UTF-8) and the declaration
// (iso-8859-1) a tool believes.
QByteArray gsdmlDocument(const GsdmlValues &values);

// Reads the values and replaces the file at path atomically; false with
// *error holding the file and the system's reason.
bool writeGsdml(const QString &path, QString *error);

// & < > " ' as entity references, characters beyond ASCII as &#x..;.
QString xmlEscaped(const QString &text);

}  // namespace Gsdml
