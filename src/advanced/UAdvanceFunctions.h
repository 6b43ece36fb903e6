/*
 * A dialog built in its constructor; Set_Lang fills in its texts.
 */
#pragma once

#include "platform/QxDialog.h"

// The Advance Functions dialog.
class TFAdvanceFunctions : public QxDialog {
    Q_OBJECT
public:
    explicit TFAdvanceFunctions(QWidget *parent = nullptr);

    void Set_Lang();
};
