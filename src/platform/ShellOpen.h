#pragma once

#include <QString>

#include <functional>

// Opens a web address or file with the desktop's default handler.
namespace ShellOpen {

bool Open(const QString &target);

// Tests replace the desktop with a recorder; an empty handler restores it.
void setHandler(std::function<bool(const QString &)> handler);

}  // namespace ShellOpen
