#pragma once

#include "access/ProcessImageMap.h"
#include "converter/ConverterConfig.h"
#include "converter/ProcessImages.h"

#include <QByteArray>
#include <QString>

// The process images for people: each byte with the request or field that
// takes it, named as the process-image map names them ("Modbus Read row
// 1", "Diagnostic byte", "Modbus poll field"). The rows are those of the
// banks' request table: the enabled requests, read list then write list.

// The map of a configuration's requests and fields.
ProcessImageMap converterImageMap(const ConverterConfig &config);

// Both images, one line a byte, "input   5  0a  Modbus Read row 1";
// a run of bytes that nothing takes and that are 0 is one line,
// "input   8-63  00  free". Input image first, each under a title line.
QString imageDumpText(const ProcessImageMap &map, const ProcessImages &images);

// The content of an output-image file: hex text (pairs of hex digits,
// blanks, line breaks and commas between them, '#' to the end of a line a
// comment) when it holds nothing else, else the bytes as they are.
QByteArray outputImageFromFile(const QByteArray &content);
