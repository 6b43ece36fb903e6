#include "app/USoftOptions.h"

#include "app/UComon.h"

#include <QLabel>

TFSoftOptions::TFSoftOptions(QWidget *parent)
    : QxDialog(parent, QStringLiteral("TFSoftOptions"), QSize(400, 300), true)
{
    L_SW_Code->setText(UComon::Code_SW);
    Set_Lang();
}

void TFSoftOptions::Set_Lang()
{
}

bool TFSoftOptions::Check_Version()
{
    return false;
}
