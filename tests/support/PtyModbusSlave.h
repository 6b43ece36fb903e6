#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

struct _modbus;
struct _modbus_mapping_t;

// A Modbus RTU slave for tests, on the far end of a pseudo-terminal pair:
// the code under test opens devicePath() as its serial line and the slave
// answers from its own register and coil tables (addresses 0 to 999 of each
// kind; beyond that it answers "illegal data address"). It answers only its
// own slave id, so any other id gets no answer at all. Runs in its own thread
// from start() until it is destroyed.
class PtyModbusSlave {
public:
    explicit PtyModbusSlave(int slaveId);
    ~PtyModbusSlave();
    PtyModbusSlave(const PtyModbusSlave &) = delete;
    PtyModbusSlave &operator=(const PtyModbusSlave &) = delete;

    bool start(QString *error = nullptr);
    QString devicePath() const { return m_devicePath; }

    static constexpr int TableSize = 1000;

    void setCoil(int address, bool on);
    void setDiscreteInput(int address, bool on);
    void setHoldingRegister(int address, quint16 value);
    void setInputRegister(int address, quint16 value);
    bool coil(int address) const;
    quint16 holdingRegister(int address) const;

    // Every request frame addressed to this slave that it answered, in
    // order (slave id, function code, data; no CRC).
    QVector<QByteArray> requests() const;
    int requestCount() const;

private:
    void serve();

    int m_slaveId;
    _modbus_mapping_t *m_mapping = nullptr;
    int m_masterFd = -1;
    int m_slaveFd = -1;
    QString m_devicePath;
    _modbus *m_context = nullptr;
    mutable std::mutex m_mutex;
    QVector<QByteArray> m_requests;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
