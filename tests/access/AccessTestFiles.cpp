#include "AccessTestFiles.h"

#include <QFile>

QByteArray File_Bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool Write_Bytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

AccessRow Sample_Read_Row(const QString &slaveId)
{
    AccessRow r;
    r.Enable = QStringLiteral("Y");
    r.SlaveId = slaveId;
    r.Type = QStringLiteral("Holding Register");
    r.Address = QStringLiteral("0");
    r.NPoint = QStringLiteral("10");
    r.PollTime = QStringLiteral("1000");
    r.MaxError = QStringLiteral("3");
    r.Position = QStringLiteral("0");
    r.Swap = QStringLiteral("N");
    return r;
}
