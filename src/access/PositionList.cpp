/*
 * Builds the Position choices as decimal strings, clamped to PositionListMax entries.
 */
#include "access/PositionList.h"

QStringList positionList(int areaSize)
{
    const int count = qBound(0, areaSize, PositionListMax);
    QStringList items;
    items.reserve(count);
    for (int i = 0; i < count; ++i)
        items.append(QString::number(i));
    return items;
}
