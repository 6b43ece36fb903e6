#pragma once

// Rows of the text table that the Set Communication dialog adds.
namespace CommunicationTexts {

// Lines shown in the dialog while a file it reads was not read completely;
// %1 is the file's name, %2 what is wrong.
inline constexpr int ParameterFileIncomplete = 1920;
inline constexpr int AccessFileUnusable = 1921;
// Asked before OK replaces a file that was not read completely; %1 the
// file, %2 the copy that keeps the old file.
inline constexpr int ReplaceIncompleteFile = 1922;
// The save refused because that copy could not be made; %3 the reason.
inline constexpr int BackupFailed = 1923;

}  // namespace CommunicationTexts
