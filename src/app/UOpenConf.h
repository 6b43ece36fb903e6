#pragma once

#include "platform/QxDialog.h"

#include <QStringList>

class QLabel;
class QListWidget;

// Lets the user choose one of the existing configuration projects.
class TFOpenConf : public QxDialog {
    Q_OBJECT
public:
    explicit TFOpenConf(QWidget *parent = nullptr);

    void Set_Lang();
    void Load_Existing_Configuration();
    int Search_Open_Conf(const QString &name) const;

    QStringList SL;    // folder names found
    QString Name_Conf; // the chosen name; empty when none

    QLabel *Label1 = nullptr;
    QListWidget *ListBox1 = nullptr;
    FlatButton *Btn_OK = nullptr;
    FlatButton *Btn_Cancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Preselect();
};
