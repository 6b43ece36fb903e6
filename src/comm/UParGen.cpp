/*
 * Builds the Set Communication dialog, showing the software code and applying its texts.
 */
#include "comm/UParGen.h"

#include "app/UComon.h"

#include <QLabel>

TFParGen::TFParGen(QWidget *parent)
    : QxDialog(parent, QStringLiteral("TFParGen"), QSize(400, 300), true)
{
    L_SW_Code->setText(UComon::Code_SW);
    Set_Lang();
}

void TFParGen::Set_Lang()
{
}
