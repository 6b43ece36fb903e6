/*
 * Lists the project folders found under UComon::Path_Projects and lets the user pick one; the
 * caller reads Name_Conf after Accepted. Every show reloads the list and preselects the active
 * project, or the first entry when the active one is not found. Clicks and row changes both keep
 * Name_Conf in step with the selection, and resizing stretches the list.
 */
#include "app/UOpenConf.h"

#include "app/Projects.h"
#include "app/UComon.h"
#include "platform/FlatButton.h"
#include "platform/Pictures.h"

#include <QLabel>
#include <QListWidget>

TFOpenConf::TFOpenConf(QWidget *parent)
    : QxDialog(parent, QStringLiteral("TFOpenConf"), QSize(377, 351), false)
{
    L_SW_Code->setText(UComon::Code_SW);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(16, 70);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    Btn_OK = Add_Panel_Button(QStringLiteral("Btn_OK"), 123, true);
    Btn_OK->setPicture(Pictures::Draw(Pictures::Kind::Ok, 18));
    Btn_Cancel = Add_Panel_Button(QStringLiteral("Btn_Cancel"), 241, true);
    Btn_Cancel->setPicture(Pictures::Draw(Pictures::Kind::Cancel, 18));
    connect(Btn_OK, &FlatButton::clicked, this, &QDialog::accept);
    connect(Btn_Cancel, &FlatButton::clicked, this, &QDialog::reject);
    connect(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        if (item)
            Name_Conf = item->text();
    });
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
        // value() gives an empty string for a row outside SL, so Name_Conf then reads as no
        // choice.
        if (row >= 0)
            Name_Conf = SL.value(row);
    });
    setMinimumSize(260, 220);
    Set_Lang();
}

void TFOpenConf::Set_Lang()
{
    setWindowTitle(UComon::Text(46));
    L_SW_Desc->setText(UComon::Text(47));
    Label1->setText(UComon::Text(48));
    Label1->adjustSize();
    Btn_OK->setText(UComon::Text(49));
    Btn_Cancel->setText(UComon::Text(50));
}

void TFOpenConf::Load_Existing_Configuration()
{
    SL = Projects::List_Projects(UComon::Path_Projects);
    ListBox1->clear();
    ListBox1->addItems(SL);
}

int TFOpenConf::Search_Open_Conf(const QString &name) const
{
    return Projects::Search_Name(SL, name);
}

void TFOpenConf::Preselect()
{
    Name_Conf.clear();
    // Path_Project holds a full path. Cutting off the projects folder and the slash leaves the
    // folder name kept in SL, e.g. Path_Projects + "/Pump" becomes "Pump".
    const QString prefix = UComon::Path_Projects + QLatin1Char('/');
    QString active = UComon::Path_Project;
    if (active.startsWith(prefix))
        active.remove(0, prefix.size());
    int index = Search_Open_Conf(active);
    // With an empty list the index stays negative and Name_Conf stays empty.
    if (index < 0 && !SL.isEmpty())
        index = 0;
    if (index >= 0) {
        ListBox1->setCurrentRow(index);
        Name_Conf = SL.at(index);
    }
}

void TFOpenConf::showEvent(QShowEvent *event)
{
    QxDialog::showEvent(event);
    Load_Existing_Configuration();
    Preselect();
}

void TFOpenConf::resizeEvent(QResizeEvent *event)
{
    // After the base handling the list is laid out from the new size: at 377 x 351 it is 345 wide
    // and 351 - 94 - 40 - 12 = 205 high.
    QxDialog::resizeEvent(event);
    // The list grows with the dialog on all four sides.
    ListBox1->setGeometry(16, 94, width() - 32, height() - 94 - 40 - 12);
}
