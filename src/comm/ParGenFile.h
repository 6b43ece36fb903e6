#pragma once

#include "foundation/Loaded.h"
#include "foundation/XmlReading.h"
#include "comm/ParGenSet.h"

#include <QByteArray>
#include <QDomDocument>
#include <QString>

// ParGen.xml: the root `Par_Gen` with the thirty parameters as elements in
// stored order, then the comment "SW_VERSION = 1.817" at document level.

// The values read; all defaults unless Loaded.
using ParGenRead = Loaded<ParGenSet>;

// Reads a parameter set by the common reading rule: the first top-level
// node is the root whatever its name; each parameter is the text of the
// root's first child of its name, or its default when that is missing or
// not plain text. A missing file gives all defaults without error; a
// file that is not a regular file or cannot be read is Malformed.
ParGenRead readParGenFile(const QString &path);
ParGenRead readParGenBytes(const QByteArray &bytes);
ParGenSet parGenFromRoot(const XmlNode &root);

// The document of a set. Numbers and names are written as they are; a flag
// as "1" or "0"; a list as its shown position (-1 when outside its list).
QDomDocument parGenDocument(const ParGenSet &set);
QByteArray parGenXmlBytes(const ParGenSet &set);

// Replaces the file atomically; false with the system's reason in *error.
bool writeParGenFile(const QString &path, const ParGenSet &set, QString *error);
