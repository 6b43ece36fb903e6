#include "access/PositionList.h"

QStringList Position_List(int areaSize)
{
    const int count = qBound(0, areaSize, Position_List_Max);
    QStringList items;
    items.reserve(count);
    for (int i = 0; i < count; ++i)
        items.append(QString::number(i));
    return items;
}
