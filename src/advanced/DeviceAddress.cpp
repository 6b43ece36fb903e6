/*
 * Reads the four PROFINET_IP octet elements under the root of the parameter file and joins them
 * with dots, using the default for each one it lacks. The value is filled in whatever the file's
 * status. The parser's message is copied only when the XML is malformed.
 */
#include "advanced/DeviceAddress.h"

#include "foundation/XmlReading.h"

#include <QStringList>

Loaded<QString> loadDeviceAddress(const QString &parameterFile)
{
    static const char *const names[4] = {"PROFINET_IP1", "PROFINET_IP2", "PROFINET_IP3",
                                         "PROFINET_IP4"};
    static const char *const defaults[4] = {"192", "168", "0", "5"};
    const XmlTree xml = readXmlFile(parameterFile);
    const XmlNode root = xml.root();
    QStringList octets;
    for (int i = 0; i < 4; ++i)
        octets.append(childTextDef(root, QLatin1String(names[i]), QLatin1String(defaults[i])));

    Loaded<QString> result;
    result.status = xml.status;
    result.value = octets.join(QLatin1Char('.'));
    if (xml.malformed())
        result.error = xml.error;
    return result;
}
