#include "advanced/UAdvanceFunctions.h"

#include "app/UComon.h"

#include <QLabel>

TFAdvanceFunctions::TFAdvanceFunctions(QWidget *parent)
    : QxDialog(parent, QStringLiteral("TFAdvanceFunctions"), QSize(400, 300), true)
{
    L_SW_Code->setText(UComon::Code_SW);
    Set_Lang();
}

void TFAdvanceFunctions::Set_Lang()
{
}
