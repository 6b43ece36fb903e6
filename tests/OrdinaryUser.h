#pragma once

#include <QDir>
#include <QtGlobal>

#include <grp.h>
#include <unistd.h>

// Tests of folders the user cannot write run as an ordinary user: root may
// write everywhere. Called first in main(), before any thread or file; a
// run that is not root's stays as it is. The temporary folders then belong
// to that user.
inline bool becomeOrdinaryUser()
{
    if (geteuid() != 0)
        return true;
    constexpr uid_t Nobody = 65534;
    if (setgroups(0, nullptr) != 0 || setresgid(Nobody, Nobody, Nobody) != 0 || setresuid(Nobody, Nobody, Nobody) != 0)
        return false;
    // Root's home and runtime folder are not the user's.
    qputenv("HOME", QDir::tempPath().toLocal8Bit());
    qunsetenv("XDG_RUNTIME_DIR");
    return true;
}
