#include "access/AccessFileReadAhead.h"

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
    m_pending = std::async(std::launch::async, [path, required] { return loadAccessFile(path, required); });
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
