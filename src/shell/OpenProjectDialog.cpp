/*
 * Runs the dialog that chooses an existing configuration project. buildBody creates the list and
 * buttons once. Every showing reads the project folders again and preselects the active project.
 * The list's click, row-change and double-click signals all keep m_chosenName current, and
 * chosenName hands that value to the caller after acceptance. The list is sized from the dialog's
 * own size, so it is laid out when built and again at each resize.
 */
#include "shell/OpenProjectDialog.h"

#include "foundation/ProjectFolders.h"
#include "shell/ShellTexts.h"
#include "widgets/AccessibleNames.h"
#include "widgets/Controls.h"
#include "widgets/FlatButton.h"
#include "widgets/Pictures.h"

#include <QLabel>
#include <QListWidget>

OpenProjectDialog::OpenProjectDialog(const WindowContext &context, QWidget *parent)
    : FramedDialog(parent, QStringLiteral("TFOpenConf"), QSize(377, 351), false)
    , m_context(context)
{
    setMinimumSize(260, 220);
    // Only the title and description can be set before buildBody; the list and its label get their
    // texts when buildBody calls retranslate.
    retranslate();
}

void OpenProjectDialog::buildBody()
{
    m_listLabel = Controls::label(this, QStringLiteral("Label1"), {16, 70});
    m_projectList = new QListWidget(this);
    m_projectList->setObjectName(QStringLiteral("ListBox1"));
    m_okButton = addPanelButton(QStringLiteral("Btn_OK"), 123, true);
    m_okButton->setPicture(m_context.pictures().picture(Pictures::Kind::Ok, 18));
    m_cancelButton = addPanelButton(QStringLiteral("Btn_Cancel"), 241, true);
    m_cancelButton->setPicture(m_context.pictures().picture(Pictures::Kind::Cancel, 18));
    m_okButton->setDefault(true);  // Enter opens the chosen project
    connect(m_okButton, &FlatButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &FlatButton::clicked, this, &QDialog::reject);
    // A double click also accepts at once; OK accepts with whatever name these handlers last
    // stored.
    connect(m_projectList, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        if (item)
            m_chosenName = item->text();
    });
    connect(m_projectList, &QListWidget::currentRowChanged, this, [this](int row) {
        // Clearing the list reports row -1, which is skipped. value() gives an empty name for a
        // row beyond m_projectNames.
        if (row >= 0)
            m_chosenName = m_projectNames.value(row);
    });
    connect(m_projectList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        if (!item)
            return;
        m_chosenName = item->text();
        accept();
    });
    layoutList();
    retranslate();
}

void OpenProjectDialog::retranslate()
{
    setWindowTitle(m_context.text(ShellTexts::OpenProjectTitle));
    setDescription(m_context.text(ShellTexts::OpenProjectDescription));
    if (!isBuilt())
        return;
    m_listLabel->setText(m_context.text(ShellTexts::OpenProjectList));
    m_listLabel->adjustSize();
    AccessibleNames::nameByLabel(m_listLabel, m_projectList);
    m_okButton->setText(m_context.text(ShellTexts::OpenProjectOk));
    m_cancelButton->setText(m_context.text(ShellTexts::OpenProjectCancel));
}

void OpenProjectDialog::listProjects()
{
    // The folders are read again at each showing, so projects created since the last showing
    // appear.
    m_projectNames = ProjectFolders::listProjects(m_context.session().workspace().projectsFolder());
    m_projectList->clear();
    m_projectList->addItems(m_projectNames);
}

void OpenProjectDialog::preselectActiveProject()
{
    m_chosenName.clear();
    const std::optional<Project> &active = m_context.session().project();
    int index = active ? ProjectFolders::searchName(m_projectNames, active->name()) : -1;
    // With no active project, or one whose name is not in the list, the first entry is chosen. An
    // empty list leaves index at -1 and m_chosenName empty, so OK then yields no name.
    if (index < 0 && !m_projectNames.isEmpty())
        index = 0;
    if (index >= 0) {
        m_projectList->setCurrentRow(index);
        m_chosenName = m_projectNames.at(index);
    }
}

void OpenProjectDialog::showEvent(QShowEvent *event)
{
    FramedDialog::showEvent(event);
    listProjects();
    preselectActiveProject();
}

void OpenProjectDialog::resizeEvent(QResizeEvent *event)
{
    FramedDialog::resizeEvent(event);
    // m_projectList is null until buildBody has run, so resizes before that skip the layout.
    if (isBuilt())
        layoutList();
}

// At the initial 377 × 351 the list is 345 wide and 205 high. At the minimum of 260 × 220 it is
// 228 × 74.
void OpenProjectDialog::layoutList()
{
    // The list grows with the dialog on all four sides.
    m_projectList->setGeometry(16, 94, width() - 32, height() - 94 - 40 - 12);
}
