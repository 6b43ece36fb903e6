#pragma once

#include "converter/SteadyConverterClock.h"
#include "converter/ConverterConfig.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class ConverterState;
class ModbusMaster;

// Runs a SoftConverter on its own thread, so that its blocking exchanges
// never hold up the thread that answers the UDP commands. The master is
// used by that thread alone from start() until stop() (or destruction).
class ConverterThread {
public:
    ConverterThread(ConverterConfig config, ModbusMaster &master, ConverterState &state);
    ~ConverterThread();
    ConverterThread(const ConverterThread &) = delete;
    ConverterThread &operator=(const ConverterThread &) = delete;

    void start();
    // Ends the loop after the exchange in progress and waits for the thread.
    void stop();

private:
    void run();

    ConverterConfig m_config;
    ModbusMaster &m_master;
    ConverterState &m_state;
    SteadyConverterClock m_clock;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_thread;
};
