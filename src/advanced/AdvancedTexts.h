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

}  // namespace AdvancedTexts
