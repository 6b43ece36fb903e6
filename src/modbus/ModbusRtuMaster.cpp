/*
 * Carries calls to slaves over one serial line through a libmodbus RTU context. open checks the
 * settings, then creates and connects the context and keeps it in a unique_ptr whose deleter
 * closes and frees it; close and every new open drop it. transact checks the call against the
 * function's point limit, the 16-bit address space and the value count, then selects the slave and
 * flushes stale input. It then calls the libmodbus routine that matches the function. A failure
 * comes back as a reply sorted by errno into time-out, slave exception or local failure.
 */
#include "modbus/ModbusRtuMaster.h"

#include <modbus.h>

#include <cerrno>
#include <vector>

namespace {

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

QString lastErrorText()
{
    // Reads errno right after the failing libmodbus call, so no other call that may set errno can
    // come between them.
    return QString::fromLocal8Bit(modbus_strerror(errno));
}

ModbusReply failed(const QString &text)
{
    ModbusReply reply;
    reply.status = ModbusReply::Status::Failed;
    reply.error = text;
    return reply;
}

// Turns a libmodbus failure (errno) into a reply.
ModbusReply replyFromErrno(int code)
{
    ModbusReply reply;
    // libmodbus reports slave exceptions as errno values offset by MODBUS_ENOBASE, so
    // MODBUS_ENOBASE + 2 gives exceptionCode 2 (illegal data address); anything else that is not a
    // time-out counts as a local or framing failure.
    if (code == ETIMEDOUT) {
        reply.status = ModbusReply::Status::Timeout;
    } else if (code > MODBUS_ENOBASE && code <= EMBXGTAR) {
        reply.status = ModbusReply::Status::Exception;
        reply.exceptionCode = code - MODBUS_ENOBASE;
    } else {
        reply.status = ModbusReply::Status::Failed;
        reply.error = QString::fromLocal8Bit(modbus_strerror(code));
    }
    return reply;
}

} // namespace

void ModbusRtuMaster::ContextDeleter::operator()(_modbus *context) const
{
    // Closes the line before freeing the context; unique_ptr calls this only while it holds a
    // context.
    modbus_close(context);
    modbus_free(context);
}

ModbusRtuMaster::ModbusRtuMaster() = default;

ModbusRtuMaster::~ModbusRtuMaster() = default;

bool ModbusRtuMaster::open(const SerialLine &line, QString *error)
{
    // Drops any earlier context first, so a failed open leaves the master closed rather than still
    // on the old line.
    close();
    if (line.parity != 'N' && line.parity != 'E' && line.parity != 'O') {
        setError(error, QStringLiteral("parity must be N, E or O"));
        return false;
    }
    if (line.stopBits != 1 && line.stopBits != 2) {
        setError(error, QStringLiteral("stop bits must be 1 or 2"));
        return false;
    }
    const QByteArray device = line.device.toLocal8Bit();
    m_context.reset(modbus_new_rtu(device.constData(), line.baudRate, line.parity, 8, line.stopBits));
    if (!m_context) {
        setError(error, lastErrorText());
        return false;
    }
    // Splits the time-out into seconds and microseconds, e.g. 1500 ms gives 1 s and 500000 µs; 0
    // ms is raised to 1 ms, so the two parts are never both zero.
    const qint64 ms = qMax<qint64>(1, line.responseTimeout.count());
    modbus_set_response_timeout(m_context.get(), quint32(ms / 1000), quint32((ms % 1000) * 1000));
    if (modbus_connect(m_context.get()) != 0) {
        setError(error, QStringLiteral("%1: %2").arg(line.device, lastErrorText()));
        // Freeing the unconnected context keeps an empty m_context and a false m_connected in
        // step.
        m_context.reset();
        return false;
    }
    m_connected = true;
    return true;
}

void ModbusRtuMaster::close()
{
    m_context.reset();
    m_connected = false;
}

bool ModbusRtuMaster::isOpen() const
{
    return m_connected;
}

ModbusReply ModbusRtuMaster::transact(const ModbusCall &call)
{
    if (!m_connected)
        return failed(QStringLiteral("the serial line is not open"));
    // The count limit comes from maxPointCount, e.g. at most 125 for a holding-register read and
    // exactly 1 for a single write.
    if (call.count < 1 || call.count > maxPointCount(call.function))
        return failed(QStringLiteral("%1 points do not fit in one request of function %2")
                          .arg(call.count).arg(int(call.function)));
    // The range must also end inside the 16-bit space: address 65530 with count 10 reaches 65540
    // and is refused.
    if (call.address < 0 || call.address > 0xFFFF || call.address + call.count > 0x10000)
        return failed(QStringLiteral("address %1 is outside 0 to 65535").arg(call.address));
    // A write needs one value per point, and since count is at least 1 this also ensures
    // values.first() exists below.
    if (!isReadFunction(call.function) && call.values.size() != call.count)
        return failed(QStringLiteral("%1 values for %2 points").arg(call.values.size()).arg(call.count));
    if (modbus_set_slave(m_context.get(), call.slave) != 0)
        return failed(QStringLiteral("slave %1 is outside 0 to 247").arg(call.slave));

    modbus_t *context = m_context.get();
    // A late answer to an earlier call must not be taken for this one's.
    modbus_flush(context);

    ModbusReply reply;
    int result = -1;
    switch (call.function) {
    case ModbusFunction::ReadCoils:
    case ModbusFunction::ReadDiscreteInputs: {
        std::vector<uint8_t> bits(size_t(call.count));
        result = call.function == ModbusFunction::ReadCoils
                     ? modbus_read_bits(context, call.address, call.count, bits.data())
                     : modbus_read_input_bits(context, call.address, call.count, bits.data());
        if (result >= 0)
            for (uint8_t bit : bits)
                reply.values.append(bit ? 1 : 0);
        break;
    }
    case ModbusFunction::ReadHoldingRegisters:
    case ModbusFunction::ReadInputRegisters: {
        std::vector<uint16_t> registers(size_t(call.count));
        result = call.function == ModbusFunction::ReadHoldingRegisters
                     ? modbus_read_registers(context, call.address, call.count, registers.data())
                     : modbus_read_input_registers(context, call.address, call.count, registers.data());
        if (result >= 0)
            for (uint16_t value : registers)
                reply.values.append(value);
        break;
    }
    case ModbusFunction::WriteSingleCoil:
        result = modbus_write_bit(context, call.address, call.values.first() ? 1 : 0);
        break;
    case ModbusFunction::WriteSingleRegister:
        result = modbus_write_register(context, call.address, call.values.first());
        break;
    case ModbusFunction::WriteMultipleCoils: {
        std::vector<uint8_t> bits;
        bits.reserve(size_t(call.count));
        for (quint16 value : call.values)
            bits.push_back(value ? 1 : 0);
        result = modbus_write_bits(context, call.address, call.count, bits.data());
        break;
    }
    case ModbusFunction::WriteMultipleRegisters: {
        std::vector<uint16_t> registers(call.values.cbegin(), call.values.cend());
        result = modbus_write_registers(context, call.address, call.count, registers.data());
        break;
    }
    }
    // A negative result throws away the partly filled reply and builds a new one from errno.
    if (result < 0)
        return replyFromErrno(errno);
    reply.status = ModbusReply::Status::Ok;
    return reply;
}
