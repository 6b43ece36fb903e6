/*
 * Sets up the Update Device dialog and puts UComon's software code into its code label.
 */
#include "update/UBootTCP.h"

#include "app/UComon.h"

#include <QLabel>

TFBootTCP::TFBootTCP(QWidget *parent)
    : QxDialog(parent, QStringLiteral("TFBootTCP"), QSize(400, 300), true)
{
    L_SW_Code->setText(UComon::Code_SW);
    Set_Lang();
}

void TFBootTCP::Set_Lang()
{
}
