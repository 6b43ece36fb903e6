#pragma once

#include "platform/QxDialog.h"

// The dialog naming the GSDML file.
class TFProfinetFileName : public QxDialog {
    Q_OBJECT
public:
    explicit TFProfinetFileName(QWidget *parent = nullptr);

    void Set_Lang();
};
