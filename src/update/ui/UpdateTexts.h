#pragma once

// Rows of the text table that the Update Device dialog shows.
namespace UpdateTexts {

constexpr int Title = 70;
constexpr int AddressCaption = 71;  // followed by the device's model code
constexpr int PingCaption = 72;
constexpr int PingButton = 73;
constexpr int CancelButton = 74;
constexpr int NextButton = 75;
constexpr int OptionsCaption = 76;
constexpr int FirmwareOption = 77;
constexpr int ReadBackFirmwareOption = 78;
constexpr int ProjectOption = 79;
constexpr int ReadBackProjectOption = 80;
constexpr int ExecuteButton = 81;
constexpr int DeviceFound = 82;
constexpr int DeviceNotFound = 83;
constexpr int CheckAddress = 84;
constexpr int NotFoundInNetwork = 85;

constexpr int CannotPing = 1980;
constexpr int CannotPingDetails = 1981;
constexpr int JobFileNotWritten = 1982;     // %1 the file, %2 the system's reason
constexpr int UpdaterNotStarted = 1983;     // %1 the program

}  // namespace UpdateTexts
