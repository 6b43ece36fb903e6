/*
 * Runs the options dialog, whose tabs cover language, connection, advanced functions and one
 * hidden settings tab. buildBody creates the tabs and buttons once. Each showing the application
 * asks for reloads the check boxes and the language list from the session's settings. The language
 * list is paged over six slots. A click on a slot changes the session's texts at once, after
 * confirmation, but the language setting is only stored with OK. OK copies every choice into the
 * settings, emits connectionOptionsChanged when either connection flag moved, and saves. A failed
 * save restores the previous settings. The advanced button only re-emits
 * advancedFunctionsRequested.
 */
#include "shell/OptionsDialog.h"

#include "foundation/LanguageFiles.h"
#include "foundation/LanguageFolders.h"
#include "foundation/Product.h"
#include "foundation/VersionCheck.h"
#include "platform/LinkOpener.h"
#include "shell/ShellTexts.h"
#include "widgets/Controls.h"
#include "widgets/FlatButton.h"
#include "widgets/MessageService.h"
#include "widgets/Pictures.h"
#include "widgets/WindowLook.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QShowEvent>
#include <QTabWidget>

namespace {

// This is the size passed to Pictures for every button picture in this dialog.
constexpr int ButtonPicture = 18;

// Picture and label positions of the six language slots, in the tab.
constexpr QPoint SlotPicture[OptionsDialog::LanguageSlots] = {{24, 40}, {26, 94}, {24, 148},
                                                              {254, 40}, {254, 94}, {254, 148}};
// The slots form two columns of three. Each label sits 56 to the right of and 16 below its flag.
constexpr QPoint SlotLabel[OptionsDialog::LanguageSlots] = {{80, 56}, {80, 110}, {80, 164},
                                                            {310, 56}, {310, 110}, {310, 164}};

// adjustSize lets the label fit the new text, because these labels are placed by a point and not
// by a fixed size.
void setLabel(QLabel *label, const QString &text)
{
    label->setText(text);
    label->adjustSize();
}

}  // namespace

OptionsDialog::OptionsDialog(const WindowContext &context, QWidget *parent)
    : FramedDialog(parent, QStringLiteral("TFSoftOptions"), QSize(509, 373), true)
    , m_context(context)
{
    // Before buildBody only the title and description exist to set; the tabs and controls get
    // their texts when buildBody calls retranslate.
    retranslate();
}

void OptionsDialog::buildBody()
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PC_Options"));
    m_tabs->setGeometry(0, 69, 509, 264);
    // The four tabs are added in this order, so their indexes follow it. retranslate finds them
    // with indexOf, not by number.
    createLanguageTab();
    createConnectionTab();
    createAdvancedTab();
    createSettingsTab();

    m_okButton = addPanelButton(QStringLiteral("Btn_OK"), 16);
    m_okButton->setPicture(m_context.pictures().picture(Pictures::Kind::Ok, ButtonPicture));
    m_cancelButton = addPanelButton(QStringLiteral("Btn_Cancel"), 134);
    m_cancelButton->setPicture(m_context.pictures().picture(Pictures::Kind::Cancel, ButtonPicture));
    m_okButton->setDefault(true);
    connect(m_okButton, &FlatButton::clicked, this, &OptionsDialog::onOkClicked);
    connect(m_cancelButton, &FlatButton::clicked, this, &QDialog::reject);

    // This second call fills in the controls that now exist.
    retranslate();
}

QWidget *OptionsDialog::addTab(const QString &name)
{
    // The page is created without a parent; QTabWidget::addTab takes it over. Its tab text stays
    // empty until retranslate sets it.
    auto *tab = new QWidget;
    tab->setObjectName(name);
    WindowLook::applyBackground(tab);  // flat buttons blend in as on the panels
    m_tabs->addTab(tab, QString());
    return tab;
}

QCheckBox *OptionsDialog::addCheckBox(QWidget *tab, const QString &name, QPoint at)
{
    QCheckBox *box = Controls::checkBox(tab, name, at);
    // Every box, the hidden ones included, reruns updateCheckBoxes when toggled, so the dependent
    // controls follow at once.
    connect(box, &QCheckBox::toggled, this, &OptionsDialog::updateCheckBoxes);
    return box;
}

FlatButton *OptionsDialog::addTabButton(QWidget *tab, const QString &name, const QRect &geometry,
                                        Pictures::Kind picture)
{
    auto *button = new FlatButton(name, geometry, tab);
    button->setPicture(m_context.pictures().picture(picture, ButtonPicture));
    return button;
}

void OptionsDialog::createLanguageTab()
{
    m_languageTab = addTab(QStringLiteral("TS_Language"));
    m_selectedLanguageLabel = Controls::label(m_languageTab, QStringLiteral("L_Sel_Lang"), {12, 11});
    for (int k = 0; k < LanguageSlots; ++k) {
        m_flagLabels[k] = Controls::label(m_languageTab, QStringLiteral("I_L%1").arg(k + 1), SlotPicture[k]);
        m_flagLabels[k]->resize(48, 48);
        m_flagLabels[k]->setScaledContents(true);
        m_languageLabels[k] = Controls::label(m_languageTab, QStringLiteral("L_L%1").arg(k + 1), SlotLabel[k]);
        for (QLabel *clickable : {m_flagLabels[k], m_languageLabels[k]}) {
            clickable->setCursor(Qt::PointingHandCursor);
            // Both the flag and the name of a slot send their events to eventFilter, which turns a
            // left-button release into a choice of that slot.
            clickable->installEventFilter(this);
        }
    }
    m_pageLabel = Controls::label(m_languageTab, QStringLiteral("L_Page_Lang"), {220, 212});
    m_previousButton = addTabButton(m_languageTab, QStringLiteral("Btn_Prev"), {12, 204, 110, 28},
                                    Pictures::Kind::Previous);
    m_nextButton = addTabButton(m_languageTab, QStringLiteral("Btn_Next"), {379, 205, 110, 28},
                                Pictures::Kind::Next);
    m_nextButton->setPictureRight(true);
    // turnPage keeps the page within range, so these steps need no bounds check here.
    connect(m_previousButton, &FlatButton::clicked, this, [this] { turnPage(-1); });
    connect(m_nextButton, &FlatButton::clicked, this, [this] { turnPage(+1); });
}

void OptionsDialog::createConnectionTab()
{
    m_connectionTab = addTab(QStringLiteral("TS_Con_Options"));
    m_connectionCheck = addCheckBox(m_connectionTab, QStringLiteral("CB_En_Con"), {12, 16});
    m_updateCheck = addCheckBox(m_connectionTab, QStringLiteral("CB_Update"), {36, 47});
    m_checkUpdateButton = addTabButton(m_connectionTab, QStringLiteral("Btn_Check_Update"), {36, 78, 204, 28},
                                       Pictures::Kind::Update);
    connect(m_checkUpdateButton, &FlatButton::clicked, this, &OptionsDialog::onCheckUpdateClicked);
    m_checkUpdateLabel = Controls::label(m_connectionTab, QStringLiteral("LL_Check_Update"), {40, 120});
    m_checkUpdateLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The result label stays hidden until a check has run; loadFromSession hides it again at each
    // showing.
    m_checkUpdateLabel->hide();
    connect(m_checkUpdateLabel, &QLabel::linkActivated, this, &OptionsDialog::onCheckUpdateLinkActivated);
}

void OptionsDialog::createAdvancedTab()
{
    m_advancedTab = addTab(QStringLiteral("TS_AdvanceFunctions"));
    m_advancedFunctionsButton = addTabButton(m_advancedTab, QStringLiteral("Btn_Advance_Functions"),
                                             {12, 14, 228, 28}, Pictures::Kind::Settings);
    connect(m_advancedFunctionsButton, &FlatButton::clicked, this, &OptionsDialog::advancedFunctionsRequested);
}

// Never shown: its two boxes carry flags that no window changes.
void OptionsDialog::createSettingsTab()
{
    m_settingsTab = addTab(QStringLiteral("TS_Soft_Settings"));
    m_jumpTableCheck = addCheckBox(m_settingsTab, QStringLiteral("CB_Soft_Set_Jump_Table"), {12, 16});
    m_autoSizeCheck = addCheckBox(m_settingsTab, QStringLiteral("CB_DoubleClick_Auto_Size"), {12, 47});
    m_tabs->setTabVisible(m_tabs->indexOf(m_settingsTab), false);
}

void OptionsDialog::retranslate()
{
    setWindowTitle(m_context.text(ShellTexts::OptionsTitle));
    setDescription(m_context.text(ShellTexts::OptionsDescription));
    if (!isBuilt())
        return;
    m_tabs->setTabText(m_tabs->indexOf(m_languageTab), m_context.text(ShellTexts::LanguageTab));
    m_tabs->setTabText(m_tabs->indexOf(m_connectionTab), m_context.text(ShellTexts::ConnectionTab));
    m_tabs->setTabText(m_tabs->indexOf(m_advancedTab), m_context.text(ShellTexts::AdvancedTab));
    setLabel(m_selectedLanguageLabel, m_context.text(ShellTexts::SelectedLanguage));
    // This counter is a fixed "1 of 1"; showLanguageLabels writes the real numbers and the
    // selected language whenever a page is shown.
    setLabel(m_pageLabel, m_context.text(ShellTexts::Page) + QLatin1Char('1') + m_context.text(ShellTexts::PageOf)
                              + QLatin1Char('1'));
    m_previousButton->setText(m_context.text(ShellTexts::Previous));
    m_nextButton->setText(m_context.text(ShellTexts::Next));
    m_connectionCheck->setText(m_context.text(ShellTexts::EnableConnection));
    m_connectionCheck->adjustSize();
    m_updateCheck->setText(m_context.text(ShellTexts::EnableUpdateCheck));
    m_updateCheck->adjustSize();
    m_checkUpdateButton->setText(m_context.text(ShellTexts::CheckNow));
    m_okButton->setText(m_context.text(ShellTexts::OptionsOk));
    m_cancelButton->setText(m_context.text(ShellTexts::OptionsCancel));
    m_advancedFunctionsButton->setText(m_context.text(ShellTexts::AdvancedFunctions));
}

void OptionsDialog::showEvent(QShowEvent *event)
{
    FramedDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Reloading only on showings the application makes keeps unconfirmed edits in that
    // case.
    if (!event->spontaneous())
        loadFromSession();
}

void OptionsDialog::loadFromSession()
{
    const Settings &settings = m_context.session().settings();
    // The language comes from the settings again, so a language picked in an earlier showing that
    // was then cancelled is dropped here.
    m_languageInUse = settings.language;
    listLanguages();
    m_checkUpdateLabel->hide();
    m_tabs->setCurrentWidget(m_languageTab);
    m_connectionCheck->setChecked(settings.enableInternet);
    m_updateCheck->setChecked(settings.enableUpdate);
    m_jumpTableCheck->setChecked(settings.enableJumpTable);
    m_autoSizeCheck->setChecked(settings.enableAutoSize);
    // setChecked emits toggled only when the state changes, so this call sets the enabled states
    // even when no box changed.
    updateCheckBoxes();
}

void OptionsDialog::listLanguages()
{
    m_languageFiles = LanguageFolders::list(m_context.session().workspace().languageFolders());
    // Each listing starts again at the first page.
    m_page = 1;
    showLanguagePage(1);
}

// The selected language and the page counter, composed from the current texts.
void OptionsDialog::showLanguageLabels(int page)
{
    // This is recomputed from the file count on every call, so the counter follows a new listing.
    const int pages = LanguageFiles::pages(int(m_languageFiles.size()));
    setLabel(m_selectedLanguageLabel, m_context.text(ShellTexts::SelectedLanguage) + m_languageInUse);
    setLabel(m_pageLabel, m_context.text(ShellTexts::Page) + QString::number(page)
                              + m_context.text(ShellTexts::PageOf) + QString::number(pages));
}

void OptionsDialog::showLanguagePage(int page)
{
    const int count = int(m_languageFiles.size());
    showLanguageLabels(page);
    // Previous is hidden only on page 1. Next is shown while later pages exist.
    m_previousButton->setVisible(page != 1);
    m_nextButton->setVisible(page < LanguageFiles::pages(count));  // also hidden with no files
    const int shown = LanguageFiles::onPage(count, page);
    for (int k = 0; k < LanguageSlots; ++k) {
        if (k < shown) {
            // Slot k of page p shows entry PerPage × (p − 1) + k. Slots beyond the entries on this
            // page are hidden.
            showSlot(k, LanguageFiles::nameOf(m_languageFiles.at(LanguageFiles::PerPage * (page - 1) + k)));
        } else {
            m_flagLabels[k]->hide();
            m_languageLabels[k]->hide();
        }
    }
}

void OptionsDialog::showSlot(int slot, const QString &name)
{
    setLabel(m_languageLabels[slot], name);
    m_languageLabels[slot]->show();
    // The flag stands beside the language file that is used.
    const QString folder = LanguageFolders::folderOf(m_context.session().workspace().languageFolders(), name);
    // The flag is hidden when the language's folder is not found, when no picture path is given,
    // or when the picture fails to load as a pixmap.
    const QString picture = folder.isEmpty() ? QString() : LanguageFiles::flagPicture(folder, name);
    const QPixmap flag = picture.isEmpty() ? QPixmap() : QPixmap(picture);
    m_flagLabels[slot]->setPixmap(flag);
    m_flagLabels[slot]->setVisible(!flag.isNull());
}

void OptionsDialog::turnPage(int step)
{
    const int pages = LanguageFiles::pages(int(m_languageFiles.size()));
    // The page stays within 1 to pages. With 3 pages, +1 on page 3 and -1 on page 1 leave the page
    // unchanged, but the page is redrawn all the same.
    if (step > 0 && pages >= m_page + 1)
        ++m_page;
    else if (step < 0 && m_page - 1 > 0)
        --m_page;
    showLanguagePage(m_page);
}

bool OptionsDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        for (int k = 0; k < LanguageSlots; ++k) {
            if (watched == m_flagLabels[k] || watched == m_languageLabels[k]) {
                chooseLanguage(k + 1);
                // Returning true consumes the release, so the label does not handle it as well.
                return true;
            }
        }
    }
    return FramedDialog::eventFilter(watched, event);
}

void OptionsDialog::chooseLanguage(int slot)
{
    // slot is 1-based. For page 2 and slot 3 the entry is 2 × PerPage − 4. The guard ignores slots
    // outside 1 to LanguageSlots and entries outside the list, so a release on an unused slot does
    // nothing.
    const qsizetype entry = qsizetype(LanguageFiles::PerPage) * m_page + slot - 7;
    if (slot < 1 || slot > LanguageSlots || entry < 0 || entry >= m_languageFiles.size())
        return;
    const QString name = LanguageFiles::nameOf(m_languageFiles.at(entry));
    const QString question = m_context.text(ShellTexts::ChangeLanguageFrom) + m_languageInUse
                             + m_context.text(ShellTexts::ChangeLanguageTo) + name
                             + m_context.text(ShellTexts::ChangeLanguageEnd);
    if (m_context.messages().show(this, MessageService::Icon::Confirmation, MessageService::Buttons::YesNo, question,
                                  m_context.text(ShellTexts::ChangeLanguageTitle))
        != MessageService::Answer::Yes)
        return;
    m_languageInUse = name;

    // The texts change now, in every window (the main window passes the
    // session's languageChanged on); the setting only with OK.
    Session &session = m_context.session();
    const QString remembered = session.settings().language;
    session.settings().language = name;
    session.loadLanguage();
    // The language setting is set only for the loadLanguage call and then put back, so a cancelled
    // dialog leaves the stored setting as it was.
    session.settings().language = remembered;
    // This runs after loadLanguage, so the selected language and the page counter are drawn in the
    // new texts with the real page numbers.
    showLanguageLabels(m_page);
}

void OptionsDialog::updateCheckBoxes()
{
    // The update box depends on the connection box, and Check now needs both boxes checked.
    m_updateCheck->setEnabled(m_connectionCheck->isChecked());
    m_checkUpdateButton->setEnabled(m_connectionCheck->isChecked() && m_updateCheck->isChecked());
}

void OptionsDialog::onOkClicked()
{
    Session &session = m_context.session();
    // This copy is kept so that a failed save can restore every field and compare the connection
    // flags.
    const Settings before = session.settings();
    Settings &settings = session.settings();
    settings.language = m_languageInUse;
    settings.enableInternet = m_connectionCheck->isChecked();
    settings.enableUpdate = m_updateCheck->isChecked();
    settings.enableJumpTable = m_jumpTableCheck->isChecked();
    settings.enableAutoSize = m_autoSizeCheck->isChecked();
    const bool connectionChanged = settings.enableInternet != before.enableInternet
                                   || settings.enableUpdate != before.enableUpdate;
    if (connectionChanged)
        emit connectionOptionsChanged();

    // A settings file that cannot be written (the user is told) keeps the
    // dialog open with the user's choices and the settings as they were.
    QString error;
    if (!session.saveSettings(&error)) {
        m_context.messages().error(this, m_context.text(ShellTexts::SettingsNotSaved) + QLatin1Char(' ')
                                             + session.workspace().settingsFile() + QStringLiteral(":\n")
                                             + error);
        settings = before;
        // The emit is repeated after the restore, so listeners return to the flags that are in
        // force again.
        if (connectionChanged)
            emit connectionOptionsChanged();
        // Returning without accept keeps the dialog open with the user's choices still in its
        // controls.
        return;
    }
    accept();
}

void OptionsDialog::onCheckUpdateClicked()
{
    if (VersionCheck::checkVersion(m_context.network(), m_context.session().versionServer())) {
        m_checkUpdateLabel->setTextFormat(Qt::RichText);
        // The link is rich text, so both the URL and the text are HTML-escaped. The no-version
        // message is plain text and needs no escaping.
        m_checkUpdateLabel->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                                        .arg(Product::downloadPageUrl().toHtmlEscaped(),
                                             m_context.text(ShellTexts::NewVersionAvailable).toHtmlEscaped()));
    } else {
        m_checkUpdateLabel->setTextFormat(Qt::PlainText);
        m_checkUpdateLabel->setText(m_context.text(ShellTexts::NoNewVersion));
    }
    m_checkUpdateLabel->adjustSize();
    // The label is shown only after a check, and linkActivated passes its href to
    // onCheckUpdateLinkActivated.
    m_checkUpdateLabel->show();
}

void OptionsDialog::onCheckUpdateLinkActivated(const QString &link)
{
    // The activated href is passed unchanged to the context's link opener.
    m_context.links().open(link);
}
