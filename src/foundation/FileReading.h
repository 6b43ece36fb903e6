#pragma once

#include "foundation/Loaded.h"

#include <QByteArray>
#include <QString>

// Reading a settings, project or language file whole, within bounds.
//
// Only a path where nothing exists is Missing. A folder, a FIFO, a device
// (or a link to one) is refused without being opened, and so is a regular
// file larger than the limit; a file that cannot be opened or read is
// refused with the system's reason. The error says what is wrong with the
// file, not which file: the caller names it.

// The largest file the configurator reads: far above the largest real
// access table (about 250 KB) and small enough to hold in memory.
inline constexpr qint64 MaxReadFileBytes = 16 * 1024 * 1024;

using FileBytes = Loaded<QByteArray>;

FileBytes readBoundedFile(const QString &path, qint64 limit = MaxReadFileBytes);

// "it is larger than the 16 MiB ..." for a file or text of more than limit bytes.
QString tooLargeMessage(qint64 limit);
