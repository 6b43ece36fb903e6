/*
 * Builds one line of text for each poll of the Advance Functions grids from the rows of the access
 * file, read rows first and then write rows. Each line is a first word followed by five "label =
 * value; " items. The labels come from the text table, with one set of text rows for read entries
 * and another for write entries. loadPollDescriptions loads the access file with only the five
 * fields it needs and passes on its status.
 */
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

void appendItem(QString &description, const TextTable &texts, int label, const QString &value)
{
    description += texts.text(label);
    description += u" = ";
    description += value;
    description += u"; ";
}

}  // namespace

QString pollDescription(const TextTable &texts, AccessList list, const AccessRow &row)
{
    // Built in one string: the page describes all 1024 polls at each showing.
    const DescriptionTexts &t = list == AccessList::Read ? ReadTexts : WriteTexts;
    QString description;
    description.reserve(160);
    description += texts.text(t.word);
    description += u"; ";
    appendItem(description, texts, t.slave, row.slaveId);
    appendItem(description, texts, t.type, row.type);
    appendItem(description, texts, t.address, row.address);
    appendItem(description, texts, t.npoint, row.nPoint);
    appendItem(description, texts, t.mnemonic, row.mnemonic);
    return description;
}

QStringList pollDescriptions(const TextTable &texts, const AccessTable &table)
{
    QStringList result;
    for (const AccessList list : {AccessList::Read, AccessList::Write}) {
        for (const AccessRow &row : table.rows(list)) {
            // The output stops at 1024 lines in total, so write rows only fill the room that read
            // rows leave: 1000 read rows leave room for 24 write rows.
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
    // The descriptions are built even from a malformed load, from whatever table it holds.
    result.value = pollDescriptions(texts, load.value.table);
    if (load.malformed()) {
        result.error = accessLoadMessage(accessFile, load, texts);
    } else if (load.value.truncated()) {
        result.status = LoadStatus::Malformed;
        result.error = accessTruncatedMessage(accessFile, load, texts);
    }
    return result;
}
