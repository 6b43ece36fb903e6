#include "support/PtyModbusSlave.h"

#include <modbus.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

PtyModbusSlave::PtyModbusSlave(int slaveId)
    : m_slaveId(slaveId)
    , m_mapping(modbus_mapping_new(TableSize, TableSize, TableSize, TableSize))
{
}

PtyModbusSlave::~PtyModbusSlave()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_context)
        modbus_free(m_context);  // not modbus_close: the descriptor is ours
    if (m_mapping)
        modbus_mapping_free(m_mapping);
    if (m_masterFd >= 0)
        ::close(m_masterFd);
    if (m_slaveFd >= 0)
        ::close(m_slaveFd);
}

bool PtyModbusSlave::start(QString *error)
{
    auto fail = [error](const char *what) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    };
    char name[256] = {};
    if (::openpty(&m_masterFd, &m_slaveFd, name, nullptr, nullptr) != 0)
        return fail("openpty");
    // Raw on both sides until the code under test sets up its own end: no
    // echo, no line editing, every byte as it comes.
    termios raw{};
    if (::tcgetattr(m_slaveFd, &raw) == 0) {
        ::cfmakeraw(&raw);
        ::tcsetattr(m_slaveFd, TCSANOW, &raw);
    }
    m_devicePath = QString::fromLocal8Bit(name);

    m_context = modbus_new_rtu(name, 19200, 'N', 8, 1);
    if (!m_context)
        return fail("modbus_new_rtu");
    modbus_set_slave(m_context, m_slaveId);
    modbus_set_socket(m_context, m_masterFd);
    if (!m_mapping)
        return fail("modbus_mapping_new");
    m_thread = std::thread([this] { serve(); });
    return true;
}

namespace {

quint16 crc16(const uint8_t *data, int length)
{
    quint16 crc = 0xFFFF;
    for (int i = 0; i < length; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}

} // namespace

// Frames are cut by silence on the line, as on a real bus. libmodbus's own
// receiving is not used: after a request to another slave it takes the next
// frame for that slave's answer and drops it, which would swallow the request
// that follows one to an absent slave.
void PtyModbusSlave::serve()
{
    uint8_t frame[MODBUS_RTU_MAX_ADU_LENGTH];
    while (!m_stop) {
        pollfd ready{m_masterFd, POLLIN, 0};
        if (::poll(&ready, 1, 20) <= 0)
            continue;
        if (!(ready.revents & POLLIN) || (ready.revents & (POLLHUP | POLLERR))) {
            ::usleep(5000);
            continue;
        }
        int length = 0;
        for (int silence = 0; silence < 1 && length < int(sizeof frame);) {
            const ssize_t got = ::read(m_masterFd, frame + length, sizeof frame - size_t(length));
            if (got > 0)
                length += int(got);
            pollfd more{m_masterFd, POLLIN, 0};
            if (got <= 0 || ::poll(&more, 1, 5) <= 0 || !(more.revents & POLLIN))
                ++silence;
        }
        if (length < 4 || frame[0] != m_slaveId)
            continue;  // noise, or a request to another slave
        const quint16 crc = quint16(frame[length - 2] | (frame[length - 1] << 8));
        if (crc != crc16(frame, length - 2))
            continue;
        std::lock_guard lock(m_mutex);
        m_requests.append(QByteArray(reinterpret_cast<const char *>(frame), length - 2));
        modbus_reply(m_context, frame, length, m_mapping);
    }
}

void PtyModbusSlave::setCoil(int address, bool on)
{
    std::lock_guard lock(m_mutex);
    m_mapping->tab_bits[address] = on ? 1 : 0;
}

void PtyModbusSlave::setDiscreteInput(int address, bool on)
{
    std::lock_guard lock(m_mutex);
    m_mapping->tab_input_bits[address] = on ? 1 : 0;
}

void PtyModbusSlave::setHoldingRegister(int address, quint16 value)
{
    std::lock_guard lock(m_mutex);
    m_mapping->tab_registers[address] = value;
}

void PtyModbusSlave::setInputRegister(int address, quint16 value)
{
    std::lock_guard lock(m_mutex);
    m_mapping->tab_input_registers[address] = value;
}

bool PtyModbusSlave::coil(int address) const
{
    std::lock_guard lock(m_mutex);
    return m_mapping->tab_bits[address] != 0;
}

quint16 PtyModbusSlave::holdingRegister(int address) const
{
    std::lock_guard lock(m_mutex);
    return m_mapping->tab_registers[address];
}

QVector<QByteArray> PtyModbusSlave::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

int PtyModbusSlave::requestCount() const
{
    std::lock_guard lock(m_mutex);
    return int(m_requests.size());
}
