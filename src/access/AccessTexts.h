#pragma once

// Rows of the text table that the Modbus request table uses.
namespace AccessTexts {

// The Set Modbus Access dialog.
inline constexpr int DialogTitle = 247;
inline constexpr int DialogDescription = 248;
inline constexpr int OkButton = 249;
inline constexpr int CancelButton = 250;
inline constexpr int DeleteRowButton = 251;
inline constexpr int InsertRowButton = 252;
inline constexpr int ReadTab = 253;
inline constexpr int WriteTab = 254;
inline constexpr int ReadNumberTitle = 255;   // title of the row-number column
inline constexpr int WriteNumberTitle = 265;
inline constexpr int DeleteRowQuestion = 295;  // followed by the row number
inline constexpr int LeaveWithoutSaving = 187;  // Escape after changes
inline constexpr int CopyRowButton = 1825;
inline constexpr int PasteRowButton = 1826;

// Check failures: "Error row " + row number + the message of the failing
// field. Each list has nine messages in check order: Slave ID, Type,
// Address, NPoint, Poll Time, Max Error, Position, Start Bit, last byte.
inline constexpr int FailureRow = 276;
inline constexpr int FirstReadFailure = 277;
inline constexpr int FirstWriteFailure = 286;

// Reading the project's files; %1 is the file.
inline constexpr int AreaSizesMalformed = 1940;   // %2: what is wrong
inline constexpr int AccessFileMalformed = 1941;  // %2: what is wrong
inline constexpr int AccessFileTruncated = 1942;  // %2, %3: rows in the file; %4: rows a list holds

// Saving after an incomplete load: the question (%1 the file, %2 the copy
// that keeps the old file) and the refusal when that copy fails (%3 why).
inline constexpr int ReplaceIncompleteFile = 1943;
inline constexpr int BackupFailed = 1944;
// Asked before OK drops rows that hold data after the end of a list: %1 the
// list's tab name, %2 the row that ends the list, %3 the first row dropped
// that holds data.
inline constexpr int DropRowsAfterEnd = 1945;

}  // namespace AccessTexts
