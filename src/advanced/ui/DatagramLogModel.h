#pragma once

#include "advanced/DatagramLog.h"

#include <QAbstractTableModel>
#include <QStringList>

class TextTable;

// The datagram list of the Advance Functions page: one row a datagram,
// oldest first (time, direction, address, bytes).
class DatagramLogModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatagramLogModel(const TextTable &texts, QObject *parent = nullptr);

    void append(const DatagramRecord &record);
    void clear();
    const DatagramLog &log() const { return m_log; }

    // After a language change: titles and direction words.
    void retranslate();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const TextTable &m_texts;
    DatagramLog m_log;
    QStringList m_titles;
};
