#include "advanced/PollDescriptions.h"

#include "access/AccessFile.h"
#include "advanced/AdvancedDatagrams.h"
#include "app/UComon.h"

namespace {

// Text rows of the first word and the five labels of a description.
struct DescriptionTexts {
    int word, slave, type, address, npoint, mnemonic;
};

constexpr DescriptionTexts Read_Texts{849, 256, 257, 258, 259, 264};
constexpr DescriptionTexts Write_Texts{850, 266, 267, 268, 269, 275};

QString Item(int label, const QString &value)
{
    return UComon::Text(label) + QStringLiteral(" = ") + value + QStringLiteral("; ");
}

}  // namespace

QString Poll_Description(AccessList list, const AccessRow &row)
{
    const DescriptionTexts &t = list == AccessList::Read ? Read_Texts : Write_Texts;
    return UComon::Text(t.word) + QStringLiteral("; ") + Item(t.slave, row.Slave_ID)
           + Item(t.type, row.Type) + Item(t.address, row.Address) + Item(t.npoint, row.NPoint)
           + Item(t.mnemonic, row.Mnemonic);
}

QStringList Poll_Descriptions(const AccessTable &table)
{
    QStringList result;
    for (const AccessList list : {AccessList::Read, AccessList::Write}) {
        for (const AccessRow &row : table.rows(list)) {
            if (result.size() >= AdvancedDatagrams::Num_Polls)
                return result;
            result.append(Poll_Description(list, row));
        }
    }
    return result;
}

PollDescriptionsLoad Load_Poll_Descriptions(const QString &accessFile)
{
    static const QList<AccessField> needed{AccessField::Slave_ID, AccessField::Type,
                                           AccessField::Address, AccessField::NPoint,
                                           AccessField::Mnemonic};
    const AccessLoad load = Load_Access_File(accessFile, needed);
    PollDescriptionsLoad result;
    result.descriptions = Poll_Descriptions(load.table);
    if (load.malformed())
        result.problem = Access_Load_Message(accessFile, load);
    else if (load.truncated())
        result.problem = Access_Truncated_Message(accessFile, load);
    return result;
}
