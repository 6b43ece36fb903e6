#pragma once

#include <QString>

// Fixed facts about this product and its maker, used by captions, links,
// the version check, the project files and the command-line companion.
namespace Product {

inline constexpr const char *Code = "QX7240";          // configurator's product code
inline constexpr const char *DeviceCode = "QD7240";    // the converter's model code
inline constexpr const char *Version = "1.817";        // version shown and compared
inline constexpr const char *DocumentCode = "QK7240";  // code of the manual
inline constexpr const char *Description = "PROFINET / Modbus Master - Converter";

// The maker's web host and domain: one place for every link and request.
inline constexpr const char *MakerHost = "www.norvane.example";
inline constexpr const char *MakerDomain = "norvane.example";

// "SW_VERSION = 1.817": the comment after the root of every project file.
QString versionComment();

// The maker's home page, opened by the main window's and the About box's links.
QString homePageUrl();

// Where a newer version can be downloaded.
QString downloadPageUrl();

// The main window's caption; it ends with a blank.
QString windowTitle();

}  // namespace Product
