#pragma once

#include "image/BankParameters.h"
#include "image/ModbusRequest.h"

#include <QByteArray>
#include <QList>
#include <QString>

class ParameterBlocks;

// The compiled image of one project: the bytes of its three bank files and
// the values they were made from. A value; every one is complete, made
// from the parameter blocks and the request table of one compile.
class BankImage {
public:
    // requests: at most BankLayout::MaxRequests; their count goes into both
    // parameter blocks.
    BankImage(ParameterBlocks blocks, QList<ModbusRequest> requests);

    // bank.bin: the parameter block followed by the request records.
    const QByteArray &bank() const { return m_bank; }
    // bank1.bin: the second parameter block.
    const QByteArray &bank1() const { return m_bank1; }
    // bank2.bin: the request records alone.
    const QByteArray &bank2() const { return m_bank2; }
    // The files' contents in the order of BankLayout::FileNames.
    QList<QByteArray> files() const { return {m_bank, m_bank1, m_bank2}; }

    const BankParameters &parameters() const { return m_parameters; }
    const QList<ModbusRequest> &requests() const { return m_requests; }
    int requestCount() const { return int(m_requests.size()); }

private:
    BankParameters m_parameters;
    QList<ModbusRequest> m_requests;
    QByteArray m_bank;
    QByteArray m_bank1;
    QByteArray m_bank2;
};

// Puts the image's bank.bin, bank1.bin and bank2.bin into binFolder as one
// set (replaceFilesTogether): after a failure, or a kill at any moment, the
// three are all old or all new, and every other entry of the folder is
// kept. Every target is checked first, so a missing folder, a folder or a
// file that is a symbolic link, a folder in place of a bank or a
// write-protected bank changes nothing; false with *error naming the file
// or folder and the reason (the system's own text where it refused).
bool writeBanks(const BankImage &image, const QString &binFolder, QString *error);
