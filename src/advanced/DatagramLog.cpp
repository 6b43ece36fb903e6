/*
 * Keeps the datagrams the page has seen in a list that is bounded in size, oldest first. It also
 * turns records into the cells of the page's list and the lines of its CSV file. The same
 * datagramCells serves both: the list shows the time without the date, and the file shows it with
 * the date. The CSV goes through AdvancedCsv, with the title row first.
 */
#include "advanced/DatagramLog.h"

#include "advanced/AdvancedCsv.h"
#include "advanced/AdvancedDatagrams.h"
#include "advanced/AdvancedTexts.h"
#include "foundation/TextTable.h"
#include "platform/DatagramSocket.h"

#include <algorithm>

DatagramLog::DatagramLog(int limit)
    : m_limit(std::max(1, limit))
{
}

bool DatagramLog::append(const DatagramRecord &record)
{
    // With a limit of 3 and 3 records held, the first record is removed before the new one is
    // added. The size stays 3 and true is returned.
    const bool full = m_records.size() >= m_limit;
    if (full)
        m_records.removeFirst();
    m_records.append(record);
    return full;
}

void DatagramLog::dropOldest()
{
    if (!m_records.isEmpty())
        m_records.removeFirst();
}

void DatagramLog::clear()
{
    m_records.clear();
}

namespace {

int directionText(DatagramDirection direction)
{
    switch (direction) {
    case DatagramDirection::Sent:
        return AdvancedTexts::DatagramSent;
    case DatagramDirection::Received:
        return AdvancedTexts::DatagramReceived;
    case DatagramDirection::Ignored:
        break;
    }
    // Ignored, and any value outside the three named ones, gets the ignored word.
    return AdvancedTexts::DatagramIgnored;
}

}  // namespace

QStringList datagramCells(const DatagramRecord &record, const TextTable &texts, bool withDate)
{
    const QString format = withDate ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                    : QStringLiteral("HH:mm:ss.zzz");
    // The far end is written as the address text, a colon and the port number.
    const QString address = ipv4Text(record.address) + u':' + QString::number(record.port);
    return {record.time.toString(format), texts.text(directionText(record.direction)), address,
            AdvancedDatagrams::hexText(record.bytes)};
}

QStringList datagramTitles(const TextTable &texts)
{
    return {texts.text(AdvancedTexts::DatagramTimeTitle), texts.text(AdvancedTexts::DatagramDirectionTitle),
            texts.text(AdvancedTexts::DatagramAddressTitle), texts.text(AdvancedTexts::DatagramBytesTitle)};
}

QByteArray datagramLogCsv(const QList<DatagramRecord> &records, const TextTable &texts)
{
    QList<QStringList> lines{datagramTitles(texts)};
    lines.reserve(records.size() + 1);
    for (const DatagramRecord &record : records)
        lines.append(datagramCells(record, texts, true));
    return AdvancedCsv::csvBytes(lines);
}
