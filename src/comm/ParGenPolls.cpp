/*
 * Sizes the Modbus poll field by counting the read and write requests in the access-table file and
 * rounding up to whole bytes.
 */
#include "comm/ParGenPolls.h"

#include "foundation/XmlReading.h"

namespace {

int childCount(const XmlNode &root, const QString &name)
{
    const XmlNode list = firstChild(root, name);
    return list.isNull() ? 0 : static_cast<int>(list.childCount());
}

}  // namespace

int numModbusPollsFor(int requests)
{
    // Ceiling of requests / 8: 0 gives 0, 8 gives 1, 9 gives 2.
    return (requests + 7) / 8;
}

ModbusPollsRead readNumberModbusPolls(const QString &accessFile)
{
    ModbusPollsRead result;
    const XmlTree load = readXmlFile(accessFile);
    result.status = load.status;
    if (load.malformed()) {
        result.error = load.error;
        return result;
    }
    // An absent file leaves requests and polls at zero.
    if (!load.loaded())
        return result;
    const XmlNode root = load.root();
    result.value.requests = childCount(root, QStringLiteral("Modbus_Read"))
                            + childCount(root, QStringLiteral("Modbus_Write"));
    result.value.polls = numModbusPollsFor(result.value.requests);
    return result;
}
