#include "advanced/DeviceAddress.h"

#include "foundation/XmlReading.h"

#include <QStringList>

QString readDeviceAddress(const QString &parGenFile, QString *problem)
{
    static const char *const names[4] = {"PROFINET_IP1", "PROFINET_IP2", "PROFINET_IP3",
                                         "PROFINET_IP4"};
    static const char *const defaults[4] = {"192", "168", "0", "5"};
    const XmlLoad xml = loadXmlFile(parGenFile);
    if (xml.malformed() && problem)
        *problem = QStringLiteral("%1 could not be read: %2").arg(parGenFile, xml.error);
    const QDomElement root = xml.root();
    QStringList octets;
    for (int i = 0; i < 4; ++i)
        octets.append(childTextDef(root, QLatin1String(names[i]), QLatin1String(defaults[i])));
    return octets.join(QLatin1Char('.'));
}
