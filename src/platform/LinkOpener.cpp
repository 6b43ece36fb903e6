/*
 * Opens a target through the test handler when one is set, else through QDesktopServices.
 */
#include "platform/LinkOpener.h"

#include <QDesktopServices>
#include <QUrl>

bool LinkOpener::open(const QString &target) const
{
    if (m_handler)
        return m_handler(target);
    return QDesktopServices::openUrl(QUrl(target));
}
