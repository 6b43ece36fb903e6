#pragma once

#include <QStringList>

// Longest Position list offered: Position is a 16-bit value in the device,
// and a hand-edited ParGen.xml must not make the list huge.
inline constexpr int Position_List_Max = 65536;

// "0", "1", ... up to areaSize - 1 (empty when areaSize < 1), at most
// Position_List_Max entries.
QStringList Position_List(int areaSize);
