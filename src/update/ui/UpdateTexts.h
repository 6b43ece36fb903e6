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

// The summary before Execute, the watched run and the update log.
constexpr int SummaryCaption = 2300;
constexpr int SummaryProject = 2301;
constexpr int SummaryAddress = 2302;
constexpr int ProjectAddressDiffers = 2303;  // %1 the project's PROFINET address
constexpr int UseProjectAddress = 2304;
constexpr int SummaryFirmware = 2305;
constexpr int FileMissing = 2306;            // %1 the file name
constexpr int NotChosen = 2307;
constexpr int SummaryRequests = 2308;
constexpr int RequestCounts = 2309;          // %1 read, %2 write requests
constexpr int SummaryBanks = 2310;
constexpr int BankSize = 2311;               // %1 the file name, %2 its bytes
constexpr int RequestsUnknown = 2312;        // %1 why
constexpr int FirmwareMissingQuestion = 2313;  // %1 the files, %2 the folder
constexpr int BanksMissingQuestion = 2314;     // %1 the files, %2 the folder
constexpr int UpdaterRunning = 2315;         // %1 seconds so far
constexpr int ResultFinished = 2316;
constexpr int ResultFailed = 2317;           // %1 the exit code
constexpr int ResultStillRunning = 2318;     // %1 the seconds waited
constexpr int ResultCrashed = 2319;
constexpr int ResultNotStarted = 2320;
constexpr int UpdaterResultLine = 2321;      // %1 one of the results
constexpr int UpdaterEndedLater = 2322;      // %1 one of the results
constexpr int LogNotWritten = 2323;          // %1 the file, %2 the reason
constexpr int LogButton = 2324;
constexpr int LogTitle = 2325;
constexpr int LogTimeColumn = 2326;
constexpr int LogAddressColumn = 2327;
constexpr int LogProjectColumn = 2328;
constexpr int LogLoadedColumn = 2329;
constexpr int LogResultColumn = 2330;
constexpr int LogCloseButton = 2331;
constexpr int LogNotRead = 2332;             // %1 the file, %2 the reason
constexpr int LogEmpty = 2333;
constexpr int LogNoProject = 2334;
constexpr int LogDescription = 2335;         // %1 the project

}  // namespace UpdateTexts
