#pragma once

#include <QStringList>

// Built-in English text table: every caption and message of the user
// interface is one row of it, addressed by a fixed index.
namespace ULanguage {

inline constexpr int Num_Texts = 2100;

// Exactly Num_Texts texts, index = row; rows without an English default hold " ".
QStringList Built_In_Texts();

}  // namespace ULanguage
