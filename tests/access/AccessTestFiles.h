#pragma once

#include "access/AccessTable.h"

#include <QByteArray>
#include <QString>

// Small helpers of the access table tests.

// Whole content of a file; empty when it cannot be read.
QByteArray fileBytes(const QString &path);
// Writes a file whole; false on any failure.
bool writeBytes(const QString &path, const QByteArray &bytes);

// An enabled read request that passes every check: Holding Register,
// address 0, 10 points, poll 1000, max error 3, position 0, Swap "N".
AccessRow sampleReadRow(const QString &slaveId = QStringLiteral("1"));
