#include "access/AreaSizes.h"

#include "foundation/XmlReading.h"

AreaSizesLoad readAreaSizes(const QString &parGenPath)
{
    AreaSizesLoad result;
    const XmlLoad xml = loadXmlFile(parGenPath);
    if (xml.malformed()) {
        result.malformed = true;
        result.error = xml.error;
        return result;
    }
    if (!xml.loaded())
        return result;
    const QDomElement root = xml.root();
    result.sizes.inputBytes = childIntDef(root, QStringLiteral("MODBUS_MASTER_NB_OUT"), 512);
    result.sizes.outputBytes = childIntDef(root, QStringLiteral("MODBUS_MASTER_NB_IN"), 512);
    return result;
}
