#include "access/AccessFileReadAhead.h"

#include <system_error>

AccessFileReadAhead::~AccessFileReadAhead()
{
    if (m_pending.valid())
        m_pending.wait();
}

void AccessFileReadAhead::start(const QString &path, const QList<AccessField> &required)
{
    if (m_pending.valid())
        m_pending.wait();
    m_path = path;
    m_required = required;
    // The thread gets its own copies: the caller's may change meanwhile.
    try {
        m_pending = std::async(std::launch::async, [path, required] { return loadAccessFile(path, required); });
    } catch (const std::system_error &) {
        m_pending = {};  // no thread to be had: take() reads the file itself
    }
}

AccessLoad AccessFileReadAhead::take(const QString &path, const QList<AccessField> &required)
{
    if (!m_pending.valid())
        return loadAccessFile(path, required);
    AccessLoad started = m_pending.get();
    if (path != m_path || required != m_required)
        return loadAccessFile(path, required);
    return started;
}
