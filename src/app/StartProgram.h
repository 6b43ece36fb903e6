#pragma once

#include <QString>
#include <QStringList>

#include <chrono>

namespace UComon {

// How long Start_Program waits at most; tests shorten it.
std::chrono::milliseconds Start_Program_Limit();
void Set_Start_Program_Limit(std::chrono::milliseconds limit);

// Starts program NomeSW with Parameter and waits for it to end or for the
// limit (150 s), whichever comes first; a program still running then is
// left running. While it waits, windows keep repainting but take no user
// input. tipo true asks for a hidden start where the platform has windows.
// Returns false when the program could not be started at all.
bool Start_Program(const QString &NomeSW, const QStringList &Parameter, bool tipo);

}  // namespace UComon
