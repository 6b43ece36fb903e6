#include "converter/ConverterThread.h"

#include "converter/SoftConverter.h"

#include <algorithm>

ConverterThread::ConverterThread(ConverterConfig config, ModbusMaster &master, ConverterState &state)
    : m_config(std::move(config))
    , m_master(master)
    , m_state(state)
{
}

ConverterThread::~ConverterThread()
{
    stop();
}

void ConverterThread::start()
{
    if (m_thread.joinable())
        return;
    m_stopping = false;
    m_thread = std::thread([this] { run(); });
}

void ConverterThread::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void ConverterThread::run()
{
    SoftConverter converter(m_config, m_master, m_clock, m_state);
    // Waits are cut into slices so that a poll enabled again over UDP is
    // picked up soon even when the table's next due time is far away.
    constexpr std::chrono::milliseconds LongestWait{100};
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        lock.unlock();
        const std::chrono::milliseconds next = converter.step();
        lock.lock();
        const std::chrono::milliseconds wait = std::min(next - m_clock.now(), LongestWait);
        if (wait.count() > 0)
            m_wake.wait_for(lock, wait, [this] { return m_stopping; });
    }
}
