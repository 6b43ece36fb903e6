#include "gsdml/UProfinetFileName.h"

#include "app/UComon.h"

#include <QLabel>

TFProfinetFileName::TFProfinetFileName(QWidget *parent)
    : QxDialog(parent, QStringLiteral("TFProfinetFileName"), QSize(400, 300), true)
{
    L_SW_Code->setText(UComon::Code_SW);
    Set_Lang();
}

void TFProfinetFileName::Set_Lang()
{
}
