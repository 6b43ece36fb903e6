#include "shell/OpenProjectDialog.h"

#include "foundation/ProjectFolders.h"
#include "foundation/UComon.h"
#include "widgets/FlatButton.h"
#include "widgets/Pictures.h"

#include <QLabel>
#include <QListWidget>

OpenProjectDialog::OpenProjectDialog(QWidget *parent)
    : FramedDialog(parent, QStringLiteral("TFOpenConf"), QSize(377, 351), false)
{
    L_SW_Code->setText(UComon::codeSw);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(16, 70);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    Btn_OK = addPanelButton(QStringLiteral("Btn_OK"), 123, true);
    Btn_OK->setPicture(Pictures::Draw(Pictures::Kind::Ok, 18));
    Btn_Cancel = addPanelButton(QStringLiteral("Btn_Cancel"), 241, true);
    Btn_Cancel->setPicture(Pictures::Draw(Pictures::Kind::Cancel, 18));
    connect(Btn_OK, &FlatButton::clicked, this, &QDialog::accept);
    connect(Btn_Cancel, &FlatButton::clicked, this, &QDialog::reject);
    connect(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        if (item)
            nameConf = item->text();
    });
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            nameConf = SL.value(row);
    });
    setMinimumSize(260, 220);
    retranslate();
}

void OpenProjectDialog::retranslate()
{
    setWindowTitle(UComon::Text(46));
    L_SW_Desc->setText(UComon::Text(47));
    Label1->setText(UComon::Text(48));
    Label1->adjustSize();
    Btn_OK->setText(UComon::Text(49));
    Btn_Cancel->setText(UComon::Text(50));
}

void OpenProjectDialog::loadExistingConfiguration()
{
    SL = ProjectFolders::listProjects(UComon::pathProjects);
    ListBox1->clear();
    ListBox1->addItems(SL);
}

int OpenProjectDialog::searchOpenConf(const QString &name) const
{
    return ProjectFolders::searchName(SL, name);
}

void OpenProjectDialog::Preselect()
{
    nameConf.clear();
    const QString prefix = UComon::pathProjects + QLatin1Char('/');
    QString active = UComon::pathProject;
    if (active.startsWith(prefix))
        active.remove(0, prefix.size());
    int index = searchOpenConf(active);
    if (index < 0 && !SL.isEmpty())
        index = 0;
    if (index >= 0) {
        ListBox1->setCurrentRow(index);
        nameConf = SL.at(index);
    }
}

void OpenProjectDialog::showEvent(QShowEvent *event)
{
    FramedDialog::showEvent(event);
    loadExistingConfiguration();
    Preselect();
}

void OpenProjectDialog::resizeEvent(QResizeEvent *event)
{
    FramedDialog::resizeEvent(event);
    // The list grows with the dialog on all four sides.
    ListBox1->setGeometry(16, 94, width() - 32, height() - 94 - 40 - 12);
}
