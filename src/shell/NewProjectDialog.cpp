#include "shell/NewProjectDialog.h"

#include "foundation/ProjectFolders.h"
#include "foundation/UComon.h"
#include "widgets/FlatButton.h"
#include "widgets/MessageService.h"
#include "widgets/Pictures.h"

#include <QLabel>
#include <QLineEdit>

NewProjectDialog::NewProjectDialog(QWidget *parent)
    : FramedDialog(parent, QStringLiteral("TFNew_Project"), QSize(331, 162), true)
{
    L_SW_Code->setText(UComon::codeSw);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(16, 70);
    E_New_Proj = new QLineEdit(this);
    E_New_Proj->setObjectName(QStringLiteral("E_New_Proj"));
    E_New_Proj->setGeometry(16, 94, 297, 21);
    Btn_OK = addPanelButton(QStringLiteral("Btn_OK"), 85);
    Btn_OK->setPicture(Pictures::Draw(Pictures::Kind::Ok, 18));
    Btn_Cancel = addPanelButton(QStringLiteral("Btn_Cancel"), 203);
    Btn_Cancel->setPicture(Pictures::Draw(Pictures::Kind::Cancel, 18));
    connect(Btn_OK, &FlatButton::clicked, this, &NewProjectDialog::Btn_OKClick);
    connect(Btn_Cancel, &FlatButton::clicked, this, &QDialog::reject);
    connect(E_New_Proj, &QLineEdit::returnPressed, this, &NewProjectDialog::Btn_OKClick);
    retranslate();
}

void NewProjectDialog::retranslate()
{
    setWindowTitle(UComon::Text(38));
    L_SW_Desc->setText(UComon::Text(39));
    Label1->setText(UComon::Text(40));
    Label1->adjustSize();
    Btn_OK->setText(UComon::Text(41));
    Btn_Cancel->setText(UComon::Text(42));
}

void NewProjectDialog::showEvent(QShowEvent *event)
{
    FramedDialog::showEvent(event);
    E_New_Proj->clear();
    E_New_Proj->setFocus();
}

void NewProjectDialog::Btn_OKClick()
{
    const QString name = E_New_Proj->text();
    switch (ProjectFolders::createProject(UComon::pathProjects, name)) {
    case ProjectFolders::CreateResult::EmptyName:
        MessageService::Error(this, UComon::Text(45));
        return;
    case ProjectFolders::CreateResult::Exists:
        MessageService::Error(this, UComon::Text(44));
        return;
    case ProjectFolders::CreateResult::Invalid:
        MessageService::Error(this, UComon::Text(43));
        return;
    case ProjectFolders::CreateResult::Created:
        break;
    }
    UComon::nameProject = name;
    UComon::pathProject = UComon::projectFolder(name);
    UComon::setFiles();
    accept();
}
