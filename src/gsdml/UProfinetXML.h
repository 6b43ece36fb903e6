#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

// The PROFINET device description (GSDML file) of the active project: fixed
// text but for the station name and the two cyclic data lengths, which come
// from UComon::File_ParGen.
namespace UProfinetXML {

// "GSDML-V2.31-Norvane-QD7240"
QString Fixed_Part_1();
// "-" + yyyyMMdd of date + ".xml"
QString Fixed_Part_2(const QDate &date);
// The file name from the user's part: nothing when it is empty or blank,
// else preceded by "_" unless it already begins with one; kept untrimmed.
QString File_Name(const QString &userPart, const QDate &date);

struct GSDML_Values {
    int Input_Length = 512;   // MODBUS_MASTER_NB_OUT: converter to controller
    int Output_Length = 512;  // MODBUS_MASTER_NB_IN: controller to converter
    QString Station_Name;     // "SERIAL" when missing, empty or blank
};

// Reads the three values from ParGen.xml (defaults when it is missing);
// false with *error naming the file when it is not readable XML.
bool Read_GSDML_Values(GSDML_Values *values, QString *error);

// The whole document: UTF-8 with a byte-order mark, CR LF after every line.
// The station name is escaped for XML, so no name can break the document,
// and a character beyond ASCII is written as a character reference, so the
// name reads the same whichever of the BOM (UTF-8) and the declaration
// (iso-8859-1) a tool believes.
QByteArray GSDML_Document(const GSDML_Values &values);

// Reads the values and replaces the file at path atomically; false with
// *error holding the file and the system's reason.
bool Write_GSDML(const QString &path, QString *error);

// & < > " ' as entity references, characters beyond ASCII as &#x..;.
QString Xml_Escaped(const QString &text);

}  // namespace UProfinetXML
