/*
 * Holds the converter's two process images, zero-filled at the sizes given on construction,
 * together with the command handler, all behind one mutex that handle, images and setOutputImage
 * each take.
 */
#include "converter/ConverterState.h"

ConverterState::ConverterState(int inputBytes, int outputBytes)
    : m_images{QByteArray(inputBytes, '\0'), QByteArray(outputBytes, '\0')}
{
}

ConverterSimulator::Result ConverterState::handle(const QByteArray &datagram)
{
    std::lock_guard lock(m_mutex);
    return m_commands.handle(datagram);
}

ProcessImages ConverterState::images() const
{
    std::lock_guard lock(m_mutex);
    ProcessImages copy = m_images;
    // A deep copy: the caller's bytes never share data with the locked ones.
    copy.input.detach();
    copy.output.detach();
    return copy;
}

void ConverterState::setOutputImage(const QByteArray &bytes)
{
    std::lock_guard lock(m_mutex);
    QByteArray &output = m_images.output;
    const qsizetype size = output.size();
    output = bytes.left(size);
    // The output keeps its size: 5 bytes written to an 8-byte image are followed by 3 zeros, and
    // 12 bytes are cut to 8.
    output.append(QByteArray(size - output.size(), '\0'));
}
