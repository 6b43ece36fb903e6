#pragma once

#include "platform/QxDialog.h"

// The Set Modbus Access dialog.
class TFSetAccess : public QxDialog {
    Q_OBJECT
public:
    explicit TFSetAccess(QWidget *parent = nullptr);

    void Set_Lang();
};
