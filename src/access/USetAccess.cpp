#include "access/USetAccess.h"

#include "app/UComon.h"

#include <QLabel>

TFSetAccess::TFSetAccess(QWidget *parent)
    : QxDialog(parent, QStringLiteral("TFSetAccess"), QSize(400, 300), true)
{
    L_SW_Code->setText(UComon::Code_SW);
    Set_Lang();
}

void TFSetAccess::Set_Lang()
{
}
