#pragma once

#include "support/PtyModbusSlave.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QProcess>
#include <QString>

#include <memory>

// A desk set-up for qx7240-sim --banks: a project of two reads and one write
// of slave 1 (plus a read of slave 9, which is absent) compiled into its bin
// folder by the configurator's compiler, a Modbus slave 1 on a pair of
// pseudo-terminals, and the simulator run on it, listening on 127.0.0.1.
//
// The slave holds input registers 50, 51 = 0x0102, 0x0304 and coils 10 to 14
// = 1 0 1 1 0. The polls, as the device numbers them:
//   1 read input registers 50..51  -> input bytes 0..3
//   2 read coils 10..14            -> input byte 4, bits 2..6
//   3 read holding register 0 of the absent slave 9 -> input bytes 6..7
//   4 write holding registers 200..201 <- output bytes 2..5
// The diagnostic byte is input byte 15, the input image 16 bytes, the
// output image 8 bytes.
class SimulatorRun {
public:
    static constexpr int Slave = 1;
    static constexpr int AbsentSlave = 9;

    explicit SimulatorRun(const QString &projectFolder);
    ~SimulatorRun();

    // Writes the project files, compiles them, starts the slave.
    bool prepare(QString *error);
    // Starts the simulator on the compiled banks with the output image in
    // a hex file; true once it said where it listens.
    bool start(const QString &outputHex, QString *error);
    void stop();

    PtyModbusSlave &slave() { return *m_slave; }
    QString binFolder() const;
    QString outputFile() const;
    QHostAddress host() const { return QHostAddress(QStringLiteral("127.0.0.1")); }
    quint16 port() const { return m_port; }

    // Everything the simulator printed so far.
    QString output();
    // Bytes of the last whole dump of an area ("input" or "output"), each
    // with the names printed beside it; empty before the first dump.
    struct DumpedByte {
        quint8 value = 0;
        QString names;
    };
    QList<DumpedByte> lastDump(const QString &area);

    // The requests the slave answered of one function code.
    int answered(int functionCode) const;

private:
    QString m_folder;
    std::unique_ptr<PtyModbusSlave> m_slave;
    QProcess m_process;
    QString m_output;
    quint16 m_port = 0;
};

// The error counters of a 0xB2 reply.
QList<quint32> errorCountersOf(const QByteArray &reply);
