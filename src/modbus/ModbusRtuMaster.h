#pragma once

#include "modbus/ModbusTransaction.h"
#include "modbus/SerialLine.h"

#include <memory>

struct _modbus;

// A Modbus RTU master on one serial line, through libmodbus. Calls block
// until the answer or the response time-out; use it from one thread at a time.
class ModbusRtuMaster : public ModbusMaster {
public:
    ModbusRtuMaster();
    ~ModbusRtuMaster() override;
    ModbusRtuMaster(const ModbusRtuMaster &) = delete;
    ModbusRtuMaster &operator=(const ModbusRtuMaster &) = delete;

    // Opens the device with the line's settings (closing any line open before).
    bool open(const SerialLine &line, QString *error = nullptr);
    void close();
    bool isOpen() const;

    ModbusReply transact(const ModbusCall &call) override;

private:
    struct ContextDeleter {
        void operator()(_modbus *context) const;
    };
    std::unique_ptr<_modbus, ContextDeleter> m_context;
    bool m_connected = false;
};
