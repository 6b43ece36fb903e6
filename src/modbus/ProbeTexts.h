#pragma once

// Rows of the text table that trying a request on the bus uses (the Test
// button of Set Modbus Access, its window, and the command line's probe).
namespace ProbeTexts {

inline constexpr int TestButton = 2370;
inline constexpr int DialogTitle = 2371;
inline constexpr int DialogDescription = 2372;
inline constexpr int SerialPortLabel = 2373;
inline constexpr int SendButton = 2374;
inline constexpr int CloseButton = 2175;  // the same "Close" as the map window's
// %1 slave, %2 function code, %3 the row's Type, %4 address, %5 count.
inline constexpr int RequestLine = 2375;
// %1 baud rate, %2 parity, %3 stop bits, %4 time-out in ms.
inline constexpr int SerialLine = 2376;
inline constexpr int ValuesLabel = 2377;
inline constexpr int Waiting = 2378;  // %1 time-out in ms
inline constexpr int Answered = 2379;
inline constexpr int Exception = 2380;  // %1 code, %2 its meaning
inline constexpr int Timeout = 2381;    // %1 time-out in ms
inline constexpr int Failed = 2382;     // %1 what went wrong
// %1 slave, %2 function code, %3 address, %4 the values.
inline constexpr int ConfirmWrite = 2383;
// A row that cannot be sent: %1 the list's name, %2 the row number, %3 the
// column title; %4 the value (not a number) or %4 to %5 the range.
inline constexpr int FieldBlank = 2384;
inline constexpr int FieldNotNumber = 2385;
inline constexpr int FieldOutOfRange = 2386;
// %1 the parameter file, %2 the element, %3 its value.
inline constexpr int SerialSettingUnusable = 2387;
inline constexpr int ValueCount = 2388;    // %1 needed, %2 typed
inline constexpr int ValueInvalid = 2389;  // %1 the text, %2 the highest value
// Meanings of the exception codes 1 to 8, 10 and 11.
inline constexpr int FirstExceptionMeaning = 2390;

}  // namespace ProbeTexts
