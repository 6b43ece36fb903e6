#pragma once

// Rows of the text table that the process-image map uses.
namespace ProcessImageTexts {

// Window and main-window button.
inline constexpr int Title = 2170;
inline constexpr int Description = 2171;
inline constexpr int CsvButton = 2172;
inline constexpr int PngButton = 2173;
inline constexpr int SvgButton = 2174;
inline constexpr int CloseButton = 2175;

// Names of what takes bytes. %1 list name (row 253 or 254), %2 row from 1.
inline constexpr int RequestName = 2176;
inline constexpr int DiagnosticByte = 2177;
inline constexpr int PollField = 2178;
inline constexpr int InputArea = 2179;   // "input area"
inline constexpr int OutputArea = 2180;  // "output area"

// Area headings: %1 the size in bytes.
inline constexpr int InputHeading = 2181;
inline constexpr int OutputHeading = 2182;
// Totals of an area: %1 area, %2 used, %3 free, %4 size.
inline constexpr int AreaTotals = 2183;
inline constexpr int FindingCount = 2184;  // %1 findings
inline constexpr int NoFindings = 2185;

// Details of a user (hover text): %1 slave, %2 type, %3 address, %4 count.
inline constexpr int RequestDetails = 2186;
inline constexpr int BytesRange = 2187;   // %1 first, %2 last byte
inline constexpr int BitsRange = 2188;    // %1.%2 to %3.%4 (byte.bit)
inline constexpr int PollFieldPolls = 2189;  // %1 polls

// Findings.
inline constexpr int OverlapFinding = 2190;   // %1, %2 users, %3 bytes, %4 area
inline constexpr int PastEndFinding = 2191;   // %1 user, %2 last byte, %3 area, %4 size
inline constexpr int NotPlacedFinding = 2192; // %1 request
inline constexpr int ShiftFinding = 2193;     // %1 row, %2 poll, %3 requests after it
inline constexpr int ShiftedRequest = 2194;   // %1 device number, %2 table number

// Legend.
inline constexpr int LegendFree = 2195;
inline constexpr int LegendConflict = 2196;
inline constexpr int LegendBeyond = 2197;
inline constexpr int LegendBits = 2198;

// Saving the exports: %1 the file, %2 the reason.
inline constexpr int SaveCsvCaption = 2199;
inline constexpr int SavePictureCaption = 2200;
inline constexpr int NotSaved = 2201;
inline constexpr int LoadIncomplete = 2202;  // %1 what could not be read
inline constexpr int ByteSingle = 2203;      // %1 byte

}  // namespace ProcessImageTexts
