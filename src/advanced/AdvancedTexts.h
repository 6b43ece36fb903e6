#pragma once

// Rows of the text table used by the Advance Functions dialog for its
// messages and the transparent-mode state.
namespace AdvancedTexts {

constexpr int TransparentDisabled = 851;  // "Transparent Mode Disable"
constexpr int TransparentEnabled = 852;   // "Transparent Mode Enable"
constexpr int SlaveIdRefused = 853;
constexpr int PollNumberRefused = 854;

// Status line: %1 the file, %2 the parser's message.
constexpr int FileNotRead = 2000;
// Status line: %1 the local port, %2 the system's reason.
constexpr int PortNotOpened = 2001;
// Status line: %1 the address as typed.
constexpr int NotAnAddress = 2002;
// Status line: %1 why the port could not be opened (PortNotOpened).
constexpr int NotSent = 2003;
// Status line: %1 the device address, %2 the system's reason.
constexpr int NotSentTo = 2004;

// Above a grid: when its values last arrived. %1 the clock time.
constexpr int LastReply = 2005;
// Above a grid: a read command went unanswered and nothing was ever shown.
constexpr int NoReply = 2006;
// Above a grid: a read command went unanswered; %1 the clock time of the
// values still shown.
constexpr int NoReplyValuesFrom = 2007;

// Auto-refresh of the shown grid: the check box, the unit after the
// seconds and the hint of both.
constexpr int AutoRefresh = 2340;
constexpr int Seconds = 2341;
constexpr int AutoRefreshHint = 2342;
// The CSV export of the shown grid: button, hint, file dialog caption.
constexpr int ExportCsv = 2343;
constexpr int ExportCsvHint = 2344;
constexpr int ExportCsvCaption = 2345;
// The datagram pane: the button that shows it and its hint, its buttons,
// the save caption, the column titles and the direction words.
constexpr int Datagrams = 2346;
constexpr int DatagramsHint = 2347;
constexpr int ClearDatagrams = 2348;
constexpr int SaveDatagrams = 2349;
constexpr int SaveDatagramsCaption = 2350;
constexpr int DatagramTimeTitle = 2351;
constexpr int DatagramDirectionTitle = 2352;
constexpr int DatagramAddressTitle = 2353;
constexpr int DatagramBytesTitle = 2354;
constexpr int DatagramSent = 2355;
constexpr int DatagramReceived = 2356;
constexpr int DatagramIgnored = 2357;
// A file not written: %1 the file, %2 the system's reason.
constexpr int FileNotSaved = 2358;

}  // namespace AdvancedTexts
