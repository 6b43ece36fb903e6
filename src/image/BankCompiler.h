#pragma once

#include "image/BankImage.h"

#include <QString>

#include <optional>

class Project;

// The image compiler: a project's ParGen.xml and ModbusM_SetAccess.xml to
// the device's three banks. Every compile starts afresh from the files it
// is given; nothing is kept between compiles.

// Compiles the two files (either may be missing: its defaults apply).
// Nothing, with *error naming the file and the fault, when a file is not
// readable XML, a list element or a request attribute is missing or not an
// integer, a list holds too many rows or more than BankLayout::MaxRequests
// requests are enabled.
std::optional<BankImage> compileBanks(const QString &parameterFile, const QString &accessFile,
                                      QString *error);
// The project's ParGen.xml and ModbusM_SetAccess.xml.
std::optional<BankImage> compileBanks(const Project &project, QString *error);
// writeBanks, which puts an image into the bin folder, is in BankImage.h.
