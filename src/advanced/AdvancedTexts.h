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

}  // namespace AdvancedTexts
