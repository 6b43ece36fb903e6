#pragma once

#include "advanced/ConverterSimulator.h"
#include "converter/ProcessImages.h"

#include <QByteArray>

#include <mutex>

// What the Modbus master and the UDP command interface share: the command
// state (poll and slave switches, error counters, transparent mode) and the
// process images, behind one lock. Every member function takes the lock, so
// any thread may call it; none of them blocks for longer than a copy.
class ConverterState {
public:
    ConverterState(int inputBytes, int outputBytes);

    // Answers a UDP command datagram, as ConverterSimulator::handle does.
    ConverterSimulator::Result handle(const QByteArray &datagram);

    ProcessImages images() const;
    // Puts bytes at the start of the output image; the rest becomes 0 and
    // bytes beyond its end are dropped.
    void setOutputImage(const QByteArray &bytes);

    // Runs f(ConverterSimulator &, ProcessImages &) under the lock.
    template <class F>
    decltype(auto) locked(F &&f)
    {
        std::lock_guard lock(m_mutex);
        return f(m_commands, m_images);
    }

private:
    mutable std::mutex m_mutex;
    ConverterSimulator m_commands;
    ProcessImages m_images;
};
