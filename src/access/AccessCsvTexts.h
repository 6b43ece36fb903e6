#pragma once

// Rows of the text table that the CSV import of the request table uses.
namespace AccessCsvTexts {

// Problems of a row: "Error line " + line + the problem's text.
inline constexpr int ErrorLine = 2140;
// %1 the column's title.
inline constexpr int ReadNotYesNo = 2141;
inline constexpr int WriteNotYesNo = 2142;
inline constexpr int ReadBlankSlaveId = 2143;
inline constexpr int WriteBlankSlaveId = 2144;

// File errors; %1 the file.
inline constexpr int ReadFailed = 2145;      // %2 the system's reason
inline constexpr int Undecodable = 2146;
inline constexpr int NoTitleRow = 2147;
inline constexpr int NoKnownColumn = 2148;   // %2 the list's tab name
inline constexpr int MissingColumns = 2149;  // %2 the titles
inline constexpr int TooManyRows = 2150;     // %2 rows in the file, %3 rows a list holds
inline constexpr int UnclosedQuote = 2151;   // %2 the line
// Append refused: %1 rows of the list, %2 imported rows, %3 rows a list holds.
inline constexpr int AppendTooMany = 2152;

// The import preview.
inline constexpr int PreviewTitle = 2153;
inline constexpr int PreviewDescription = 2154;  // %1 the file, %2 the list's tab name
inline constexpr int ReplaceButton = 2155;
inline constexpr int AppendButton = 2156;
inline constexpr int LineTitle = 2157;
inline constexpr int ProblemsTitle = 2158;
inline constexpr int RowsRead = 2159;       // %1 rows
inline constexpr int RowsRefused = 2160;    // %1 rows, %2 refused rows
inline constexpr int ImportCsvButton = 2161;  // for the request table dialog
// Nothing imported: %1 the number of refused rows (qx7240-cli).
inline constexpr int NothingImported = 2162;

}  // namespace AccessCsvTexts
