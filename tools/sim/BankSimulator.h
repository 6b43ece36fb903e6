#pragma once

#include "access/ProcessImageMap.h"
#include "advanced/SimulatorServer.h"
#include "converter/ConverterConfig.h"
#include "converter/ConverterState.h"
#include "converter/ConverterThread.h"
#include "modbus/ModbusRtuMaster.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTextStream>
#include <QTimer>

#include <memory>
#include <optional>

// What qx7240-sim --banks runs.
struct BankRunOptions {
    QString serialDevice;
    QHostAddress address;
    quint16 port = 0;
    double dumpEverySeconds = 0;  // 0: no dumps
    QString outputFile;           // empty: the output image stays 0
};

// The converter run from its banks: the Modbus master on the serial line
// (on a thread of its own), the UDP command interface answering from the
// master's real state, and the process images on the command line.
class BankSimulator : public QObject {
    Q_OBJECT
public:
    BankSimulator(ConverterConfig config, QTextStream &out, QObject *parent = nullptr);
    ~BankSimulator() override;

    // Opens the serial line, binds the socket and starts the master; false
    // with the reason when the line or the socket cannot be had.
    bool start(const BankRunOptions &options, QString *error);

private:
    void printListening();
    void dumpImages();
    void reloadOutputFile();

    ConverterConfig m_config;
    QTextStream &m_out;
    ProcessImageMap m_map;
    ConverterState m_state;
    ModbusRtuMaster m_master;
    SimulatorServer m_server;
    QTimer m_dumpTimer;
    QTimer m_outputTimer;
    QString m_outputFile;
    std::optional<QByteArray> m_outputContent;  // as last read; nothing when unreadable
    QString m_outputProblem;
    std::unique_ptr<ConverterThread> m_thread;  // last: stopped before the rest goes
};
