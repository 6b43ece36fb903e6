#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class TextTable;

// Which way a datagram of the page went. Ignored: received from another
// address than the one the commands went to, and not shown.
enum class DatagramDirection { Sent, Received, Ignored };

// One datagram sent or received by the page: when, which way, the far end
// and the bytes.
struct DatagramRecord {
    QDateTime time;
    DatagramDirection direction = DatagramDirection::Sent;
    quint32 address = 0;  // IPv4
    quint16 port = 0;
    QByteArray bytes;
};

// The datagrams of the page, oldest first. It holds at most limit records:
// a page left refreshing for hours drops its oldest ones.
class DatagramLog {
public:
    static constexpr int DefaultLimit = 10000;

    explicit DatagramLog(int limit = DefaultLimit);

    // True when the oldest record was dropped to make room.
    bool append(const DatagramRecord &record);
    void clear();
    void dropOldest();
    const QList<DatagramRecord> &records() const { return m_records; }
    int limit() const { return m_limit; }

private:
    QList<DatagramRecord> m_records;
    int m_limit;
};

// The four cells of a record: the time (HH:mm:ss.zzz, with the date before
// it when withDate), the direction's word, "address:port" and the bytes in
// hex ("B0 05").
QStringList datagramCells(const DatagramRecord &record, const TextTable &texts, bool withDate);
// The four column titles.
QStringList datagramTitles(const TextTable &texts);

// The CSV file of the records: the title row, then one line a datagram,
// each time with its date.
QByteArray datagramLogCsv(const QList<DatagramRecord> &records, const TextTable &texts);
