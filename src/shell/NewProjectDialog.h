#pragma once

#include "widgets/FramedDialog.h"

class QLabel;
class QLineEdit;

// Creates a new configuration project and makes it the active one.
class NewProjectDialog : public FramedDialog {
    Q_OBJECT
public:
    explicit NewProjectDialog(QWidget *parent = nullptr);

    void retranslate();
    void Btn_OKClick();

    QLabel *Label1 = nullptr;
    QLineEdit *E_New_Proj = nullptr;
    FlatButton *Btn_OK = nullptr;
    FlatButton *Btn_Cancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};
