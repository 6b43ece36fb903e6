#pragma once

#include "platform/QxDialog.h"

class QLabel;
class QLineEdit;

// Creates a new configuration project and makes it the active one.
class TFNew_Project : public QxDialog {
    Q_OBJECT
public:
    explicit TFNew_Project(QWidget *parent = nullptr);

    void Set_Lang();
    void Btn_OKClick();

    QLabel *Label1 = nullptr;
    QLineEdit *E_New_Proj = nullptr;
    FlatButton *Btn_OK = nullptr;
    FlatButton *Btn_Cancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};
