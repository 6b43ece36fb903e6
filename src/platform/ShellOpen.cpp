/*
 * Opens a target like LinkOpener, but with one handler shared by the whole process. The handler is
 * held in a function-local static that is built on first use.
 */
#include "platform/ShellOpen.h"

#include <QDesktopServices>
#include <QUrl>

namespace ShellOpen {

namespace {

std::function<bool(const QString &)> &handler()
{
    static std::function<bool(const QString &)> h;
    return h;
}

}  // namespace

bool Open(const QString &target)
{
    if (handler())
        return handler()(target);
    return QDesktopServices::openUrl(QUrl(target));
}

void setHandler(std::function<bool(const QString &)> h)
{
    handler() = std::move(h);
}

}  // namespace ShellOpen
