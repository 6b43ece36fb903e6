#pragma once

#include "widgets/FramedDialog.h"

#include <QDate>

class QLabel;
class QLineEdit;

// Names the GSDML file: a fixed first part, the user's part and a second
// fixed part carrying the date on which the program started.
class GsdmlFileNameDialog : public FramedDialog {
    Q_OBJECT
public:
    explicit GsdmlFileNameDialog(QWidget *parent = nullptr);

    void retranslate();
    // Tests set the start date; the program keeps the one of its start.
    void setStartDate(const QDate &date);

    QString nameFileXml;  // the built name, set when OK is pressed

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
    void useNarrowFont();
    void Btn_OK_Click();
    QLabel *addLabel(const QString &name, int left, int top);

    QDate m_startDate;
};
