/*
 * Reads the two area sizes from ParGen.xml and words the report for a malformed file.
 */
#include "access/AreaSizes.h"

#include "access/AccessTexts.h"
#include "foundation/TextTable.h"
#include "foundation/XmlReading.h"

AreaSizesLoad readAreaSizes(const QString &parGenPath)
{
    AreaSizesLoad result;
    const XmlTree xml = readXmlFile(parGenPath);
    // The status comes straight from the tree, so a missing file is reported as missing, and the
    // result keeps the struct's defaults.
    result.status = xml.status;
    if (xml.malformed()) {
        result.error = xml.error;
        return result;
    }
    if (!xml.loaded())
        return result;
    const XmlNode root = xml.root();
    // A missing element, or text that is not an integer, falls back to that area's default.
    const AreaSizes defaults;
    result.value.inputBytes =
        childIntDef(root, QStringLiteral("MODBUS_MASTER_NB_OUT"), defaults.inputBytes);
    result.value.outputBytes =
        childIntDef(root, QStringLiteral("MODBUS_MASTER_NB_IN"), defaults.outputBytes);
    return result;
}

QString areaSizesLoadMessage(const QString &parGenPath, const AreaSizesLoad &load,
                             const TextTable &texts)
{
    return texts.text(AccessTexts::AreaSizesMalformed).arg(parGenPath, load.error);
}
