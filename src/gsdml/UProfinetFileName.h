#pragma once

#include "platform/QxDialog.h"

#include <QDate>

class QLabel;
class QLineEdit;

// Names the GSDML file: a fixed first part, the user's part and a second
// fixed part carrying the date on which the program started.
class TFProfinetFileName : public QxDialog {
    Q_OBJECT
public:
    explicit TFProfinetFileName(QWidget *parent = nullptr);

    void Set_Lang();
    // Tests set the start date; the program keeps the one of its start.
    void Set_Start_Date(const QDate &date);

    QString Name_File_XML;  // the built name, set when OK is pressed

    QLabel *L_Select_Name = nullptr;
    QLabel *L_FixPart_1 = nullptr;
    QLabel *L_XML_Fix1 = nullptr;
    QLabel *L_UsedPart = nullptr;
    QLineEdit *E_XML_User = nullptr;
    QLabel *L_FixPart_2 = nullptr;
    QLabel *L_XML_Fix2 = nullptr;
    FlatButton *Btn_OK = nullptr;
    FlatButton *Btn_Cancel = nullptr;

private:
    void FormCreate();
    void Use_Narrow_Font();
    void Btn_OK_Click();
    QLabel *Add_Label(const QString &name, int left, int top);

    QDate m_startDate;
};
