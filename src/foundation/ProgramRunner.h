#pragma once

#include <QString>
#include <QStringList>

#include <chrono>

namespace UComon {

// How long startProgram waits at most; tests shorten it.
std::chrono::milliseconds startProgramLimit();
void setStartProgramLimit(std::chrono::milliseconds limit);

// Starts program NomeSW with Parameter and waits for it to end or for the
// limit (150 s), whichever comes first; a program still running then is
// left running. While it waits, windows keep repainting but take no user
// input. tipo true asks for a hidden start where the platform has windows.
// Returns false when the program could not be started at all.
bool startProgram(const QString &NomeSW, const QStringList &Parameter, bool tipo);

}  // namespace UComon
