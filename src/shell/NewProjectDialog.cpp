/*
 * Runs the dialog that names a new configuration project. The constructor sets only the title and
 * description. buildBody, called through FramedDialog, creates the name field and the two buttons
 * and runs retranslate again to fill them. Each showing empties the field. OK asks ProjectFolders
 * to create the folder: a refusal is shown in the session's language, and a success makes the new
 * project the active one and accepts.
 */
#include "shell/NewProjectDialog.h"

#include "foundation/ProjectFolders.h"
#include "shell/ShellTexts.h"
#include "widgets/AccessibleNames.h"
#include "widgets/Controls.h"
#include "widgets/FlatButton.h"
#include "widgets/MessageService.h"
#include "widgets/Pictures.h"

#include <QLabel>
#include <QLineEdit>

NewProjectDialog::NewProjectDialog(const WindowContext &context, QWidget *parent)
    : FramedDialog(parent, QStringLiteral("TFNew_Project"), QSize(331, 162), true)
    , m_context(context)
{
    // isBuilt is false before buildBody has run, so only the title and description are set here;
    // the controls get their texts when buildBody calls retranslate.
    retranslate();
}

void NewProjectDialog::buildBody()
{
    m_nameLabel = Controls::label(this, QStringLiteral("Label1"), {16, 70});
    m_nameEdit = Controls::lineEdit(this, QStringLiteral("E_New_Proj"), {16, 94, 297, 21});
    m_okButton = addPanelButton(QStringLiteral("Btn_OK"), 85);
    m_okButton->setPicture(m_context.pictures().picture(Pictures::Kind::Ok, 18));
    m_cancelButton = addPanelButton(QStringLiteral("Btn_Cancel"), 203);
    m_cancelButton->setPicture(m_context.pictures().picture(Pictures::Kind::Cancel, 18));
    connect(m_okButton, &FlatButton::clicked, this, &NewProjectDialog::onOkClicked);
    connect(m_cancelButton, &FlatButton::clicked, this, &QDialog::reject);
    m_okButton->setDefault(true);  // Enter in the name presses OK
    retranslate();
}

void NewProjectDialog::retranslate()
{
    setWindowTitle(m_context.text(ShellTexts::NewProjectTitle));
    setDescription(m_context.text(ShellTexts::NewProjectDescription));
    if (!isBuilt())
        return;
    m_nameLabel->setText(m_context.text(ShellTexts::NewProjectName));
    m_nameLabel->adjustSize();
    AccessibleNames::nameByLabel(m_nameLabel, m_nameEdit);
    m_okButton->setText(m_context.text(ShellTexts::NewProjectOk));
    m_cancelButton->setText(m_context.text(ShellTexts::NewProjectCancel));
}

void NewProjectDialog::showEvent(QShowEvent *event)
{
    FramedDialog::showEvent(event);
    // The field is emptied at every showing, so a name typed before a cancel does not come back.
    m_nameEdit->clear();
    m_nameEdit->setFocus();
}

void NewProjectDialog::onOkClicked()
{
    Session &session = m_context.session();
    const QString name = m_nameEdit->text();
    // -1 means no refusal; of the four results only Created leaves it at -1.
    int refusal = -1;
    switch (ProjectFolders::createProject(session.workspace().projectsFolder(), name)) {
    case ProjectFolders::CreateResult::EmptyName:
        refusal = ShellTexts::NameEmpty;
        break;
    case ProjectFolders::CreateResult::Exists:
        refusal = ShellTexts::NameExists;
        break;
    case ProjectFolders::CreateResult::Invalid:
        refusal = ShellTexts::NameNotValid;
        break;
    case ProjectFolders::CreateResult::Created:
        break;
    }
    if (refusal >= 0) {
        // The dialog stays open with the typed name so the user can correct it.
        m_context.messages().error(this, m_context.text(refusal));
        return;
    }
    // The project becomes active only after its folder was created, and it is looked up by the
    // same name that was typed.
    session.setProject(session.projectNamed(name));
    accept();
}
