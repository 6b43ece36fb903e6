#include "comm/ParGenPolls.h"

#include "app/XmlRead.h"

namespace {

int childCount(const QDomElement &root, const QString &name)
{
    const QDomElement list = First_Child(root, name);
    return list.isNull() ? 0 : static_cast<int>(list.childNodes().size());
}

}  // namespace

int Num_Modbus_Polls_For(int requests)
{
    return (requests + 7) / 8;
}

ModbusPollsRead Read_Number_Modbus_Polls(const QString &fileSetAccess)
{
    ModbusPollsRead result;
    const XmlLoad load = Load_Xml_File(fileSetAccess);
    if (load.malformed()) {
        result.malformed = true;
        result.error = load.error;
        return result;
    }
    if (!load.loaded())
        return result;
    const QDomElement root = load.root();
    result.requests = childCount(root, QStringLiteral("Modbus_Read"))
                      + childCount(root, QStringLiteral("Modbus_Write"));
    result.polls = Num_Modbus_Polls_For(result.requests);
    return result;
}
