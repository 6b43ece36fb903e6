#pragma once

#include "platform/QxDialog.h"

// The Set Communication dialog.
class TFParGen : public QxDialog {
    Q_OBJECT
public:
    explicit TFParGen(QWidget *parent = nullptr);

    void Set_Lang();
};
