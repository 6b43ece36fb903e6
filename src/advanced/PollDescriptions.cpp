#include "advanced/PollDescriptions.h"

#include "access/AccessFile.h"
#include "advanced/AdvancedDatagrams.h"
#include "foundation/UComon.h"

namespace {

// Text rows of the first word and the five labels of a description.
struct DescriptionTexts {
    int word, slave, type, address, npoint, mnemonic;
};

constexpr DescriptionTexts ReadTexts{849, 256, 257, 258, 259, 264};
constexpr DescriptionTexts WriteTexts{850, 266, 267, 268, 269, 275};

QString Item(int label, const QString &value)
{
    return UComon::Text(label) + QStringLiteral(" = ") + value + QStringLiteral("; ");
}

}  // namespace

QString pollDescription(AccessList list, const AccessRow &row)
{
    const DescriptionTexts &t = list == AccessList::Read ? ReadTexts : WriteTexts;
    return UComon::Text(t.word) + QStringLiteral("; ") + Item(t.slave, row.SlaveId)
           + Item(t.type, row.Type) + Item(t.address, row.Address) + Item(t.npoint, row.NPoint)
           + Item(t.mnemonic, row.Mnemonic);
}

QStringList pollDescriptions(const AccessTable &table)
{
    QStringList result;
    for (const AccessList list : {AccessList::Read, AccessList::Write}) {
        for (const AccessRow &row : table.rows(list)) {
            if (result.size() >= AdvancedDatagrams::NumPolls)
                return result;
            result.append(pollDescription(list, row));
        }
    }
    return result;
}

PollDescriptionsLoad loadPollDescriptions(const QString &accessFile)
{
    static const QList<AccessField> needed{AccessField::SlaveId, AccessField::Type,
                                           AccessField::Address, AccessField::NPoint,
                                           AccessField::Mnemonic};
    const AccessLoad load = loadAccessFile(accessFile, needed);
    PollDescriptionsLoad result;
    result.descriptions = pollDescriptions(load.table);
    if (load.malformed())
        result.problem = accessLoadMessage(accessFile, load);
    else if (load.truncated())
        result.problem = accessTruncatedMessage(accessFile, load);
    return result;
}
