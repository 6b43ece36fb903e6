#pragma once

#include "access/AccessFile.h"

#include <future>

// Reads an access file on a thread of its own while the caller goes on,
// typically while a window builds its controls at its first showing, and
// hands the result over when asked. A request for another file or other
// required fields than the read started with reads at once instead, so a
// stale read-ahead is never taken for the file. A start is followed by
// its take before anything can change the file (within one showing).
class AccessFileReadAhead {
public:
    AccessFileReadAhead() = default;
    AccessFileReadAhead(const AccessFileReadAhead &) = delete;
    AccessFileReadAhead &operator=(const AccessFileReadAhead &) = delete;
    ~AccessFileReadAhead();  // waits for a read still running

    void start(const QString &path, const QList<AccessField> &required = requiredAccessFields());
    // The read started for these, waited for; else a read made now.
    AccessLoad take(const QString &path, const QList<AccessField> &required = requiredAccessFields());

private:
    QString m_path;
    QList<AccessField> m_required;
    std::future<AccessLoad> m_pending;
};
