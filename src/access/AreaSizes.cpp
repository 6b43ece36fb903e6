#include "access/AreaSizes.h"

#include "app/XmlRead.h"

AreaSizesLoad Read_Area_Sizes(const QString &parGenPath)
{
    AreaSizesLoad result;
    const XmlLoad xml = Load_Xml_File(parGenPath);
    if (xml.malformed()) {
        result.malformed = true;
        result.error = xml.error;
        return result;
    }
    if (!xml.loaded())
        return result;
    const QDomElement root = xml.root();
    result.sizes.NByte_IN = Child_Int_Def(root, QStringLiteral("MODBUS_MASTER_NB_OUT"), 512);
    result.sizes.NByte_OUT = Child_Int_Def(root, QStringLiteral("MODBUS_MASTER_NB_IN"), 512);
    return result;
}
