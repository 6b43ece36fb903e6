#pragma once

#include "widgets/FramedDialog.h"

#include <QStringList>

class QLabel;
class QListWidget;

// Lets the user choose one of the existing configuration projects.
class OpenProjectDialog : public FramedDialog {
    Q_OBJECT
public:
    explicit OpenProjectDialog(QWidget *parent = nullptr);

    void retranslate();
    void loadExistingConfiguration();
    int searchOpenConf(const QString &name) const;

    QStringList SL;    // folder names found
    QString nameConf; // the chosen name; empty when none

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
