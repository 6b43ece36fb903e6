#pragma once

#include <QStringList>

// Longest Position list offered: Position is a 16-bit value in the device,
// and a hand-edited ParGen.xml must not make the list huge.
inline constexpr int PositionListMax = 65536;

// "0", "1", ... up to areaSize - 1 (empty when areaSize < 1), at most
// PositionListMax entries.
QStringList positionList(int areaSize);
