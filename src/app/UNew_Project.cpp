/*
 * Asks for a name, has Projects::Create_Project make that project under UComon::Path_Projects, and
 * on success makes it the active project in UComon before closing with Accepted. Each time the
 * dialog appears, the name field is emptied and focused. OK and Enter in the field take the same
 * path.
 */
#include "app/UNew_Project.h"

#include "app/Projects.h"
#include "app/UComon.h"
#include "platform/FlatButton.h"
#include "platform/MessageService.h"
#include "platform/Pictures.h"

#include <QLabel>
#include <QLineEdit>

TFNew_Project::TFNew_Project(QWidget *parent)
    : QxDialog(parent, QStringLiteral("TFNew_Project"), QSize(331, 162), true)
{
    L_SW_Code->setText(UComon::Code_SW);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(16, 70);
    E_New_Proj = new QLineEdit(this);
    E_New_Proj->setObjectName(QStringLiteral("E_New_Proj"));
    E_New_Proj->setGeometry(16, 94, 297, 21);
    Btn_OK = Add_Panel_Button(QStringLiteral("Btn_OK"), 85);
    Btn_OK->setPicture(Pictures::Draw(Pictures::Kind::Ok, 18));
    Btn_Cancel = Add_Panel_Button(QStringLiteral("Btn_Cancel"), 203);
    Btn_Cancel->setPicture(Pictures::Draw(Pictures::Kind::Cancel, 18));
    connect(Btn_OK, &FlatButton::clicked, this, &TFNew_Project::Btn_OKClick);
    connect(Btn_Cancel, &FlatButton::clicked, this, &QDialog::reject);
    // Enter in the field runs the same checks as OK, so a refused name keeps the dialog open here
    // too.
    connect(E_New_Proj, &QLineEdit::returnPressed, this, &TFNew_Project::Btn_OKClick);
    Set_Lang();
}

void TFNew_Project::Set_Lang()
{
    setWindowTitle(UComon::Text(38));
    L_SW_Desc->setText(UComon::Text(39));
    Label1->setText(UComon::Text(40));
    Label1->adjustSize();
    Btn_OK->setText(UComon::Text(41));
    Btn_Cancel->setText(UComon::Text(42));
}

void TFNew_Project::showEvent(QShowEvent *event)
{
    QxDialog::showEvent(event);
    E_New_Proj->clear();
    E_New_Proj->setFocus();
}

void TFNew_Project::Btn_OKClick()
{
    const QString name = E_New_Proj->text();
    // Each refusal shows its own text and returns without accept, so the user can correct the name
    // in place.
    switch (Projects::Create_Project(UComon::Path_Projects, name)) {
    case Projects::CreateResult::EmptyName:
        MessageService::Error(this, UComon::Text(45));
        return;
    case Projects::CreateResult::Exists:
        MessageService::Error(this, UComon::Text(44));
        return;
    case Projects::CreateResult::Invalid:
        MessageService::Error(this, UComon::Text(43));
        return;
    case Projects::CreateResult::Created:
        break;
    }
    // Only a created project gets here. The path is built from the same name, and Set_Files runs
    // only after both are set.
    UComon::Name_Project = name;
    UComon::Path_Project = UComon::Project_Folder(name);
    UComon::Set_Files();
    accept();
}
