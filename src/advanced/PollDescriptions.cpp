#include "advanced/PollDescriptions.h"

#include "access/AccessFile.h"
#include "advanced/AdvancedDatagrams.h"
#include "foundation/TextTable.h"

namespace {

// Text rows of the first word and the five labels of a description.
struct DescriptionTexts {
    int word, slave, type, address, npoint, mnemonic;
};

constexpr DescriptionTexts ReadTexts{849, 256, 257, 258, 259, 264};
constexpr DescriptionTexts WriteTexts{850, 266, 267, 268, 269, 275};

QString item(const TextTable &texts, int label, const QString &value)
{
    return texts.text(label) + QStringLiteral(" = ") + value + QStringLiteral("; ");
}

}  // namespace

QString pollDescription(const TextTable &texts, AccessList list, const AccessRow &row)
{
    const DescriptionTexts &t = list == AccessList::Read ? ReadTexts : WriteTexts;
    return texts.text(t.word) + QStringLiteral("; ") + item(texts, t.slave, row.slaveId)
           + item(texts, t.type, row.type) + item(texts, t.address, row.address)
           + item(texts, t.npoint, row.nPoint) + item(texts, t.mnemonic, row.mnemonic);
}

QStringList pollDescriptions(const TextTable &texts, const AccessTable &table)
{
    QStringList result;
    for (const AccessList list : {AccessList::Read, AccessList::Write}) {
        for (const AccessRow &row : table.rows(list)) {
            if (result.size() >= AdvancedDatagrams::PollCount)
                return result;
            result.append(pollDescription(texts, list, row));
        }
    }
    return result;
}

PollDescriptionsLoad loadPollDescriptions(const TextTable &texts, const QString &accessFile)
{
    static const QList<AccessField> needed{AccessField::SlaveId, AccessField::Type,
                                           AccessField::Address, AccessField::NPoint,
                                           AccessField::Mnemonic};
    const AccessLoad load = loadAccessFile(accessFile, needed);
    PollDescriptionsLoad result;
    result.status = load.status;
    result.value = pollDescriptions(texts, load.value.table);
    if (load.malformed()) {
        result.error = accessLoadMessage(accessFile, load, texts);
    } else if (load.value.truncated()) {
        result.status = LoadStatus::Malformed;
        result.error = accessTruncatedMessage(accessFile, load, texts);
    }
    return result;
}
