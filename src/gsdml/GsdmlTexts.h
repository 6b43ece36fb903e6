#pragma once

// Rows of the text table used by the GSDML file name dialog and the saving
// of the file.
namespace GsdmlTexts {

inline constexpr int WindowTitle = 188;      // also the caption of the save dialog
inline constexpr int Description = 189;
inline constexpr int SelectName = 190;
inline constexpr int PrefixCaption = 191;
inline constexpr int UserPartCaption = 192;
inline constexpr int SuffixCaption = 193;
inline constexpr int OkButton = 194;
inline constexpr int CancelButton = 195;
inline constexpr int OverwriteQuestion = 196;
// Followed by a line break and the reason (a language-file line holds no
// line break).
inline constexpr int WriteFailed = 1960;

}  // namespace GsdmlTexts
