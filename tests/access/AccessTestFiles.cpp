/*
 * Helpers for the access table tests. fileBytes and writeBytes read or write a whole file through
 * QFile, and sampleReadRow builds a read row that passes the checks.
 */
#include "AccessTestFiles.h"

#include <QFile>

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write counts as a failure, as does a failed open.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

AccessRow sampleReadRow(const QString &slaveId)
{
    AccessRow row;
    row.enable = QStringLiteral("Y");
    row.slaveId = slaveId;
    row.type = QStringLiteral("Holding Register");
    row.address = QStringLiteral("0");
    row.nPoint = QStringLiteral("10");
    row.pollTime = QStringLiteral("1000");
    row.maxError = QStringLiteral("3");
    row.position = QStringLiteral("0");
    row.swap = QStringLiteral("N");
    return row;
}
