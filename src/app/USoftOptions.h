#pragma once

#include "platform/QxDialog.h"

// The Software Options dialog.
class TFSoftOptions : public QxDialog {
    Q_OBJECT
public:
    explicit TFSoftOptions(QWidget *parent = nullptr);

    void Set_Lang();
    // True when the maker offers a newer version.
    bool Check_Version();
};
