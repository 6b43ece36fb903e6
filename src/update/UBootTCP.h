#pragma once

#include "platform/QxDialog.h"

// The Update Device dialog.
class TFBootTCP : public QxDialog {
    Q_OBJECT
public:
    explicit TFBootTCP(QWidget *parent = nullptr);

    void Set_Lang();
};
