#pragma once

#include "image/BankParameters.h"
#include "image/ModbusRequest.h"

#include <QByteArray>
#include <QList>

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
