/*
 * Builds the caption, version comment and web links from the constants in Product.h, so the host,
 * codes and version change in one place.
 */
#include "foundation/Product.h"

namespace Product {

QString versionComment()
{
    return QStringLiteral("SW_VERSION = ") + QLatin1String(Version);
}

QString homePageUrl()
{
    // %1 takes the maker's host and %2 the configurator's product code.
    return QStringLiteral("http://%1/HOME/default.asp?frompg=%2")
        .arg(QLatin1String(MakerHost), QLatin1String(Code));
}

QString downloadPageUrl()
{
    return QStringLiteral("http://%1/Home/download/download.asp#%2")
        .arg(QLatin1String(MakerHost), QLatin1String(DeviceCode));
}

QString windowTitle()
{
    return QLatin1String(MakerDomain) + QStringLiteral(" - Velcaro QX7240 - PROFINET / Modbus m ");
}

}  // namespace Product
