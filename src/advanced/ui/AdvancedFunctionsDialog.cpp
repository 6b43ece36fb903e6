/*
 * Runs the Advance Functions dialog. buildBody creates the widgets, and methods check isBuilt
 * before touching them. Four tab pages send read and write datagrams through a DeviceLink to the
 * typed address and fill poll grids from the decoded replies. Replies are decoded against
 * m_lastCommand, which each read or poll command sets before sending. A RefreshClock stamps times
 * and drives the auto-refresh beat that repeats the shown grid's read, while per-grid ReplyAge
 * timers show when the last reply came or that none came. A datagram pane, made when first asked
 * for, logs every datagram seen; grids and the log can be saved as CSV.
 */
#include "advanced/ui/AdvancedFunctionsDialog.h"

#include "advanced/AdvancedCsv.h"
#include "advanced/AdvancedTexts.h"
#include "advanced/DeviceAddress.h"
#include "advanced/DeviceLink.h"
#include "advanced/PollDescriptions.h"
#include "advanced/SystemRefreshClock.h"
#include "advanced/ui/DatagramLogModel.h"
#include "advanced/ui/FittingTabWidget.h"
#include "advanced/ui/PollGridModel.h"
#include "foundation/AtomicFile.h"
#include "platform/NetworkServices.h"
#include "widgets/AccessibleNames.h"
#include "widgets/Controls.h"
#include "widgets/FlatButton.h"
#include "widgets/GridTableView.h"
#include "widgets/ListDelegate.h"
#include "widgets/MessageService.h"
#include "widgets/WindowLook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace AdvancedDatagrams;

namespace {

// The three heights stack the title band, the address panel and the bottom button panel;
// layoutBody shares what is left between the tabs and the datagram pane.
constexpr QSize ClientSize(635, 465);
constexpr int TitleHeight = 69;
constexpr int AddressHeight = 29;
constexpr int ButtonPanelHeight = 40;
constexpr int PictureSize = 18;
// The auto-refresh period the spin box starts with, in seconds.
constexpr int DefaultRefreshSeconds = 5;
constexpr int DatagramPaneHeight = 170;  // the dialog grows by this to show the pane

QComboBox *makeCombo(const QString &name, int left, int top, QWidget *parent)
{
    return Controls::comboBox(parent, name, QRect(left, top, 145, 22));
}

QWidget *makePage(const QString &name)
{
    auto *page = new QWidget;
    page->setObjectName(name);
    WindowLook::applyBackground(page);
    return page;
}

// A panel 40 pixels high across the top of a tab page, above its grid.
QWidget *makeCommandPanel(const QString &name, QWidget *page)
{
    auto *panel = new QWidget(page);
    panel->setObjectName(name);
    panel->setFixedHeight(40);
    return panel;
}

// Joins two problem texts with '; ' only when both are present: 'A' and '' gives 'A', while 'A'
// and 'B' gives 'A; B'.
QString joined(const QString &first, const QString &second)
{
    if (first.isEmpty() || second.isEmpty())
        return first + second;
    return first + QStringLiteral("; ") + second;
}

}  // namespace

// Only the link and the clocks are made here; the widgets come later in buildBody, so this
// retranslate call can set just the title and description.
AdvancedFunctionsDialog::AdvancedFunctionsDialog(const WindowContext &context, QWidget *parent)
    : FramedDialog(parent, QStringLiteral("TFAdvanceFunctions"), ClientSize, false)
    , m_context(context)
    , m_link(new DeviceLink(context.network(), this))
    , m_systemClock(new SystemRefreshClock(this))
{
    m_link->setObjectName(QStringLiteral("deviceLink"));
    connect(m_link, &DeviceLink::datagramReceived, this,
            &AdvancedFunctionsDialog::onDatagramReceived);
    connect(m_link, &DeviceLink::datagramSeen, this, &AdvancedFunctionsDialog::onDatagramSeen);
    // nullptr selects the computer's clock and connects its beat.
    setClock(nullptr);
    retranslate();
}

// The datagram model comes first because onDatagramSeen drops datagrams until it exists. The tab
// widget must exist before the pages are added, and the exit button before the commissioning
// controls, which go into its panel. retranslate runs last so that every new widget gets its text.
void AdvancedFunctionsDialog::buildBody()
{
    m_datagramModel = new DatagramLogModel(m_context.session().texts(), this);
    createAddressPanel();
    m_tabs = new FittingTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    createStatusPage();
    createErrorsPage();
    createTransparentPage();
    createSlaveAndPollPage();
    m_tabs->setCurrentWidget(m_statusPage);

    m_exitButton = addPanelButton(QStringLiteral("Btn_Exit"), 16);
    m_exitButton->setPicture(m_context.pictures().picture(Pictures::Kind::Close, PictureSize));
    createCommissioningControls();

    connectButtons();
    connect(m_tabs, &QTabWidget::currentChanged, this, &AdvancedFunctionsDialog::onTabChanged);

    layoutBody();
    retranslate();
}

void AdvancedFunctionsDialog::setLocalPort(quint16 port)
{
    m_link->setLocalPort(port);
}

void AdvancedFunctionsDialog::setDevicePort(quint16 port)
{
    m_link->setDevicePort(port);
}

// nullptr means the computer's clock. The old clock is stopped and disconnected so it can no
// longer beat into this dialog. updateRefresh then starts the new clock if auto-refresh is on.
void AdvancedFunctionsDialog::setClock(RefreshClock *clock)
{
    RefreshClock *next = clock ? clock : m_systemClock;
    if (next == m_clock)
        return;
    if (m_clock) {
        m_clock->stop();
        disconnect(m_clock, nullptr, this, nullptr);
    }
    m_clock = next;
    connect(m_clock, &RefreshClock::beat, this, &AdvancedFunctionsDialog::onRefreshBeat);
    // A clock deleted before the dialog leaves it the computer's clock.
    if (m_clock != m_systemClock)
        connect(m_clock, &QObject::destroyed, this, [this] {
            // Qt drops a destroyed object's connections itself, so only the computer clock's beat
            // needs connecting here.
            m_clock = m_systemClock;
            connect(m_clock, &RefreshClock::beat, this, &AdvancedFunctionsDialog::onRefreshBeat);
        });
    updateRefresh();
}

void AdvancedFunctionsDialog::setReplyTimeout(int milliseconds)
{
    // A negative wait counts as 0, so the single-shot timer runs out as soon as the event loop
    // turns.
    m_replyTimeout = qMax(0, milliseconds);
}

// The timeout lambda captures age by reference, so the ReplyAge must live as long as the dialog,
// as the members m_statusAge and m_errorsAge do. left is the layout's left margin and keeps the
// label clear of the buttons. 412 clears the status panel's three buttons, which end at 404 (276 +
// 128); 140 clears the errors button, which ends at 132.
void AdvancedFunctionsDialog::createReplyAge(ReplyAge &age, const QString &name, int left,
                                             QWidget *panel)
{
    age.label = new QLabel(panel);
    age.label->setObjectName(name);
    age.label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Laid out right of the panel's buttons, which keep their own places.
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(left, 0, 4, 0);
    layout->addWidget(age.label, 1);
    age.timer = new QTimer(this);
    age.timer->setObjectName(name + QStringLiteral("_Timer"));
    age.timer->setSingleShot(true);
    // The wait ran out before replyArrived stopped it, so the label switches to its no-reply form.
    connect(age.timer, &QTimer::timeout, this, [this, &age] {
        age.unanswered = true;
        showReplyAge(age);
    });
}

void AdvancedFunctionsDialog::awaitReply(ReplyAge &age)
{
    // A read repeated while one is still unanswered (auto-refresh faster
    // than the wait) keeps the first deadline, so "no reply" still shows.
    if (!age.timer->isActive())
        age.timer->start(m_replyTimeout);
}

// Stopping the timer first keeps a no-reply mark from following a reply; the time comes from the
// dialog's clock, so a test clock controls it.
void AdvancedFunctionsDialog::replyArrived(ReplyAge &age)
{
    age.timer->stop();
    age.lastReply = m_clock->now();
    age.unanswered = false;
    showReplyAge(age);
}

// Shows one of three states. Unanswered after an earlier reply shows that reply's time with the
// no-reply text. Unanswered with no reply at all shows plain no reply. Answered shows the last
// reply's time, for example 14:03:07. With neither, the label is empty.
void AdvancedFunctionsDialog::showReplyAge(const ReplyAge &age)
{
    const QString time = age.lastReply ? age.lastReply->toString(QStringLiteral("HH:mm:ss"))
                                       : QString();
    QString text;
    if (age.unanswered)
        text = age.lastReply ? m_context.text(AdvancedTexts::NoReplyValuesFrom).arg(time)
                             : m_context.text(AdvancedTexts::NoReply);
    else if (age.lastReply)
        text = m_context.text(AdvancedTexts::LastReply).arg(time);
    age.label->setText(text);
    age.label->setToolTip(text);  // a long translation may not fit the panel
    // Unanswered in the red of the status line: the values shown may be old.
    QPalette palette = age.label->parentWidget()->palette();
    if (age.unanswered)
        palette.setColor(QPalette::WindowText, QColor(192, 0, 0));
    // Starting each time from the parent's palette puts the normal colour back once a reply
    // arrives.
    age.label->setPalette(palette);
}

FlatButton *AdvancedFunctionsDialog::createPageButton(const QString &name, int left, int top,
                                                      Pictures::Kind picture, QWidget *parent)
{
    auto *button = new FlatButton(name, QRect(left, top, 128, 28), parent);
    button->setPicture(m_context.pictures().picture(picture, PictureSize));
    return button;
}

void AdvancedFunctionsDialog::createAddressPanel()
{
    m_addressPanel = new QWidget(this);
    m_addressPanel->setObjectName(QStringLiteral("Panel_IP_Address"));
    m_addressLabel = Controls::label(m_addressPanel, QStringLiteral("L_IP_Address"), {8, 6});
    m_addressEdit = Controls::lineEdit(m_addressPanel, QStringLiteral("E_IP_Address"), QRect(88, 3, 153, 21));
    m_linkStatusLabel = new QLabel(m_addressPanel);
    m_linkStatusLabel->setObjectName(QStringLiteral("L_Link_Status"));
    m_linkStatusLabel->setWordWrap(true);  // two lines fit the panel
    m_linkStatusLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette palette = m_linkStatusLabel->palette();
    palette.setColor(QPalette::WindowText, QColor(192, 0, 0));
    m_linkStatusLabel->setPalette(palette);
}

void AdvancedFunctionsDialog::createStatusPage()
{
    m_statusPage = makePage(QStringLiteral("TS_B0B1"));
    m_statusCommandPanel = makeCommandPanel(QStringLiteral("Panel_CMD"), m_statusPage);
    m_readStatusButton = createPageButton(QStringLiteral("Btn_Read_Status"), 4, 6,
                                          Pictures::Kind::Read, m_statusCommandPanel);
    m_writeStatusButton = createPageButton(QStringLiteral("Btn_Write_Status"), 140, 6,
                                           Pictures::Kind::Send, m_statusCommandPanel);
    m_copyStatusButton = createPageButton(QStringLiteral("Btn_Copy"), 276, 6,
                                          Pictures::Kind::Copy, m_statusCommandPanel);
    createReplyAge(m_statusAge, QStringLiteral("L_Status_Reply_Age"), 412, m_statusCommandPanel);
    m_statusModel = new PollGridModel(4, {WriteStatusColumn}, this);
    m_statusGrid = createGrid(m_statusPage, m_statusCommandPanel, m_statusModel, {40, 85, 85, 390});
    m_statusGrid->setObjectName(QStringLiteral("ACG"));
    // The write column is picked from a two-item list, so onWriteStatusClicked can compare its
    // cells with disableText exactly.
    m_statusGrid->setItemDelegateForColumn(
        WriteStatusColumn, new ListDelegate({enableText(), disableText()}, m_statusGrid));
    m_tabs->addTab(m_statusPage, QString());
}

void AdvancedFunctionsDialog::createErrorsPage()
{
    m_errorsPage = makePage(QStringLiteral("TS_B2"));
    m_errorsCommandPanel = makeCommandPanel(QStringLiteral("Panel1"), m_errorsPage);
    m_readErrorsButton = createPageButton(QStringLiteral("Btn_Read_Errors"), 4, 6,
                                          Pictures::Kind::Read, m_errorsCommandPanel);
    createReplyAge(m_errorsAge, QStringLiteral("L_Errors_Reply_Age"), 140, m_errorsCommandPanel);
    m_errorsModel = new PollGridModel(3, {}, this);
    m_errorsGrid = createGrid(m_errorsPage, m_errorsCommandPanel, m_errorsModel, {40, 85, 475});
    m_errorsGrid->setObjectName(QStringLiteral("ACG2"));
    m_tabs->addTab(m_errorsPage, QString());
}

void AdvancedFunctionsDialog::createTransparentPage()
{
    QWidget *page = m_transparentPage = makePage(QStringLiteral("TS_B3B4"));
    m_readTransparentLabel = Controls::label(page, QStringLiteral("L_RS_TransparentMode"), {4, 8});
    m_readTransparentButton = createPageButton(QStringLiteral("Btn_Read_Status_Transparent_Mode"),
                                               4, 27, Pictures::Kind::Read, page);
    m_transparentStateLabel = Controls::label(page, QStringLiteral("L_Status_TransparenMode"), {4, 61});
    // '--' means no mode has been read; onReadTransparentModeClicked puts it back before each
    // read.
    m_transparentStateLabel->setText(QStringLiteral("--"));
    m_transparentStateLabel->resize(400, 16);
    m_writeTransparentLabel = Controls::label(page, QStringLiteral("L_WS_TransparentMode"), {4, 96});
    m_transparentModeCombo = makeCombo(QStringLiteral("CB_WS_TransparentMode"), 4, 115, page);
    m_writeTransparentButton = createPageButton(QStringLiteral("Btn_Write_Status_Transparent_Mode"),
                                                4, 143, Pictures::Kind::Send, page);
    m_tabs->addTab(page, QString());
}

void AdvancedFunctionsDialog::createSlaveAndPollPage()
{
    QWidget *page = m_slaveAndPollPage = makePage(QStringLiteral("TS_B5B6"));
    m_slaveTitleLabel = Controls::label(page, QStringLiteral("L_Title_B5"), {4, 8});
    m_slaveIdLabel = Controls::label(page, QStringLiteral("L_B5_IDDlave"), {4, 30});
    m_slaveIdEdit = Controls::lineEdit(page, QStringLiteral("E_B5_IDSlave"), QRect(79, 27, 121, 21));
    // Both number edits start at 1, so a first write has a value that can be checked.
    m_slaveIdEdit->setText(QStringLiteral("1"));
    m_slaveEnableCombo = makeCombo(QStringLiteral("CB_B5_EnableDisable"), 4, 54, page);
    m_slaveWriteButton = createPageButton(QStringLiteral("Btn_B5_Write"), 4, 82,
                                          Pictures::Kind::Send, page);
    m_pollTitleLabel = Controls::label(page, QStringLiteral("L_Title_B6"), {4, 134});
    m_pollNumberLabel = Controls::label(page, QStringLiteral("L_B6_NumPoll"), {4, 156});
    m_pollNumberEdit = Controls::lineEdit(page, QStringLiteral("E_B6_NumPoll"), QRect(79, 153, 121, 21));
    m_pollNumberEdit->setText(QStringLiteral("1"));
    m_pollEnableCombo = makeCombo(QStringLiteral("CB_B6_EnableDisable"), 4, 180, page);
    m_pollWriteButton = createPageButton(QStringLiteral("Btn_B6_Write"), 4, 208,
                                         Pictures::Kind::Send, page);
    m_tabs->addTab(page, QString());
}

// Puts the grid under its page's command panel in a vertical layout that gives the grid all the
// spare height. Widths are applied to columns in order; columns beyond the list keep the default
// width.
QTableView *AdvancedFunctionsDialog::createGrid(QWidget *page, QWidget *panel, PollGridModel *model,
                                                const QList<int> &widths)
{
    auto *grid = new GridTableView(page);
    // Row sizes first: set after the model they would touch all 1024 rows.
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->setModel(model);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->horizontalHeader()->setStretchLastSection(false);
    for (int c = 0; c < widths.size(); ++c)
        grid->horizontalHeader()->resizeSection(c, widths[c]);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Editing starts on a double-click, on a click in a selected cell, on the edit key or on
    // typing; a cell is edited only where the model's flags allow it.
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                          | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grid->setWordWrap(false);

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel);
    layout->addWidget(grid, 1);
    return grid;
}

void AdvancedFunctionsDialog::connectButtons()
{
    // One pair per button, each click going to one handler; a new button on the pages needs its
    // pair here.
    const QList<std::pair<FlatButton *, void (AdvancedFunctionsDialog::*)()>> handlers{
        {m_readStatusButton, &AdvancedFunctionsDialog::onReadStatusClicked},
        {m_writeStatusButton, &AdvancedFunctionsDialog::onWriteStatusClicked},
        {m_copyStatusButton, &AdvancedFunctionsDialog::onCopyStatusClicked},
        {m_readErrorsButton, &AdvancedFunctionsDialog::onReadErrorsClicked},
        {m_readTransparentButton, &AdvancedFunctionsDialog::onReadTransparentModeClicked},
        {m_writeTransparentButton, &AdvancedFunctionsDialog::onWriteTransparentModeClicked},
        {m_slaveWriteButton, &AdvancedFunctionsDialog::onWriteSlavePollsClicked},
        {m_pollWriteButton, &AdvancedFunctionsDialog::onWriteSinglePollClicked},
        {m_exitButton, &AdvancedFunctionsDialog::onExitClicked},
    };
    for (const auto &[button, handler] : handlers)
        connect(button, &FlatButton::clicked, this, handler);
}

// Resize events can arrive before buildBody has made the child widgets, hence the isBuilt check.
void AdvancedFunctionsDialog::resizeEvent(QResizeEvent *event)
{
    FramedDialog::resizeEvent(event);
    if (isBuilt())
        layoutBody();
}

// The pane takes at most half the body and at most 170 pixels. With a body of 327 it gets 163 and
// the tabs keep 164. Once the dialog has grown by 170, a body of 497 gives the pane 170 and leaves
// the tabs their 327.
void AdvancedFunctionsDialog::layoutBody()
{
    m_addressPanel->setGeometry(0, TitleHeight, width(), AddressHeight);
    m_linkStatusLabel->setGeometry(252, 0, qMax(0, width() - 260), AddressHeight);
    const int top = TitleHeight + AddressHeight;
    const int body = qMax(0, height() - top - ButtonPanelHeight);
    // The datagram pane, when shown, below the tabs.
    const int pane = m_datagramPane && !m_datagramPane->isHidden() ? qMin(DatagramPaneHeight, body / 2) : 0;
    m_tabs->setGeometry(0, top, width(), body - pane);
    if (m_datagramPane)
        m_datagramPane->setGeometry(0, top + body - pane, width(), pane);
}

// Texts are numbered rows of the session's text table. Before buildBody only the title and
// description exist. After it, every label, combo and button is set again, accessible names are
// rebuilt from the new captions, and the reply ages are redrawn. Each combo is refilled from two
// consecutive rows and reset to its first item.
void AdvancedFunctionsDialog::retranslate()
{
    const auto text = [this](int row) { return m_context.text(row); };
    const auto setLabel = [&text](QLabel *label, int row) {
        label->setText(text(row));
        label->adjustSize();
    };
    const auto setItems = [&text](QComboBox *combo, int firstRow) {
        combo->clear();
        combo->addItems({text(firstRow), text(firstRow + 1)});
        combo->setCurrentIndex(0);
    };

    setWindowTitle(text(814));
    setDescription(text(815));
    if (!isBuilt())
        return;
    setLabel(m_addressLabel, 816);
    m_tabs->setTabText(0, text(817));
    m_tabs->setTabText(1, text(818));
    m_tabs->setTabText(2, text(819));
    m_tabs->setTabText(3, text(820));
    m_readStatusButton->setText(text(821));
    m_writeStatusButton->setText(text(822));
    m_copyStatusButton->setText(text(823));
    m_statusModel->setTitles({text(824), text(825), text(826), text(827)});
    m_readErrorsButton->setText(text(828));
    m_errorsModel->setTitles({text(829), text(830), text(831)});
    setLabel(m_readTransparentLabel, 832);
    m_readTransparentButton->setText(text(833));
    setLabel(m_writeTransparentLabel, 834);
    m_writeTransparentButton->setText(text(835));
    setItems(m_transparentModeCombo, 836);
    setLabel(m_slaveTitleLabel, 838);
    setLabel(m_slaveIdLabel, 839);
    setItems(m_slaveEnableCombo, 840);
    m_slaveWriteButton->setText(text(842));
    setLabel(m_pollTitleLabel, 843);
    setLabel(m_pollNumberLabel, 844);
    setItems(m_pollEnableCombo, 845);
    m_pollWriteButton->setText(text(847));
    m_exitButton->setText(text(848));
    AccessibleNames::nameByLabel(m_addressLabel, m_addressEdit);
    AccessibleNames::nameByLabel(m_writeTransparentLabel, m_transparentModeCombo);
    AccessibleNames::nameByLabel(m_slaveIdLabel, m_slaveIdEdit);
    AccessibleNames::nameByLabel(m_pollNumberLabel, m_pollNumberEdit);
    m_slaveEnableCombo->setAccessibleName(AccessibleNames::fromCaption(text(838)));
    m_pollEnableCombo->setAccessibleName(AccessibleNames::fromCaption(text(843)));
    showReplyAge(m_statusAge);
    showReplyAge(m_errorsAge);

    m_autoRefreshBox->setText(text(AdvancedTexts::AutoRefresh));
    m_autoRefreshBox->adjustSize();
    m_autoRefreshBox->setToolTip(text(AdvancedTexts::AutoRefreshHint));
    m_refreshSpin->setSuffix(QLatin1Char(' ') + text(AdvancedTexts::Seconds));
    m_refreshSpin->setToolTip(text(AdvancedTexts::AutoRefreshHint));
    m_refreshSpin->setAccessibleName(AccessibleNames::fromCaption(text(AdvancedTexts::AutoRefresh)));
    // The spin box is moved to sit 4 pixels right of the checkbox, whose width changes with its
    // translated text.
    m_refreshSpin->move(m_autoRefreshBox->geometry().right() + 4, m_refreshSpin->y());
    m_exportButton->setText(text(AdvancedTexts::ExportCsv));
    m_exportButton->setToolTip(text(AdvancedTexts::ExportCsvHint));
    m_datagramsButton->setText(text(AdvancedTexts::Datagrams));
    m_datagramsButton->setToolTip(text(AdvancedTexts::DatagramsHint));
    m_datagramModel->retranslate();
    // The pane's buttons exist only once the pane has been opened; createDatagramPane sets their
    // texts when it makes them.
    if (m_datagramPane) {
        m_clearDatagramsButton->setText(text(AdvancedTexts::ClearDatagrams));
        m_saveDatagramsButton->setText(text(AdvancedTexts::SaveDatagrams));
    }
}

// Starts reading the project's access file ahead through m_descriptionsAhead, so showDescriptions
// can take the result. The lambda captures the texts and the file name by value, not the dialog.
void AdvancedFunctionsDialog::beginFirstShowing()
{
    m_context.network().prepare();
    if (const std::optional<Project> &project = m_context.session().project()) {
        const QString file = project->accessFile();
        m_descriptionsAhead.start(file, [texts = m_context.session().texts(), file] {
            return loadPollDescriptions(texts, file);
        });
    }
}

// Spontaneous show events come from the window system, for example restoring from minimized. Only
// a show the program asks for centres the dialog and prepares its data.
void AdvancedFunctionsDialog::showEvent(QShowEvent *event)
{
    FramedDialog::showEvent(event);
    if (event->spontaneous())
        return;
    if (const QScreen *display = screen())
        move(display->availableGeometry().center() - rect().center());
    prepareShowing();
}

void AdvancedFunctionsDialog::hideEvent(QHideEvent *event)
{
    FramedDialog::hideEvent(event);
    // A spontaneous hide, such as minimizing, keeps the link, the reply waits and auto-refresh
    // running.
    if (!event->spontaneous() && isBuilt()) {
        m_link->close();
        // Nothing is awaited once hidden; the next showing awaits nothing
        // and starts without auto-refresh.
        m_statusAge.timer->stop();
        m_errorsAge.timer->stop();
        // setChecked(false) emits toggled only when the box was checked; the explicit
        // updateRefresh also stops the clock when the box was already unchecked.
        m_autoRefreshBox->setChecked(false);
        updateRefresh();
    }
}

// Each showing starts fresh: problems are cleared and the link is opened, with any failure
// reported against its port. m_lastCommand is reset so no reply is decoded against a read from an
// earlier showing. The address and descriptions are read from the project, and every write cell
// goes back to enable.
void AdvancedFunctionsDialog::prepareShowing()
{
    m_fileProblem.clear();
    m_linkProblem.clear();
    QString reason;
    if (!m_link->open(&reason))
        m_linkProblem = portProblem(reason);
    m_lastCommand.reset();
    showDeviceAddress();
    m_statusModel->fillColumn(WriteStatusColumn, enableText());
    showDescriptions();
    showStatus();
    // currentChanged fires only when the tab changes, so the export button is set here for
    // whichever tab was left current.
    onTabChanged();
}

// Without a project the file name is empty and the edit shows whatever loadDeviceAddress gives for
// it. Only a malformed file adds a problem, naming the file and the error.
void AdvancedFunctionsDialog::showDeviceAddress()
{
    const std::optional<Project> &project = m_context.session().project();
    const QString file = project ? project->parameterFile() : QString();
    const Loaded<QString> address = loadDeviceAddress(file);
    m_addressEdit->setText(address.value);
    if (address.malformed())
        addFileProblem(m_context.text(AdvancedTexts::FileNotRead).arg(file, address.error));
}

// Both description columns are cleared first, so a project without a usable file shows none. take
// is given the file and a lambda that reads it directly.
void AdvancedFunctionsDialog::showDescriptions()
{
    m_statusModel->fillColumn(StatusDescriptionColumn, QString());
    m_errorsModel->fillColumn(ErrorsDescriptionColumn, QString());
    const std::optional<Project> &project = m_context.session().project();
    if (!project)
        return;
    const QString file = project->accessFile();
    const PollDescriptionsLoad load = m_descriptionsAhead.take(
        file, [this, &file] { return loadPollDescriptions(m_context.session().texts(), file); });
    // A missing access file leaves the columns empty and reports nothing.
    if (load.missing())
        return;
    m_statusModel->setColumn(StatusDescriptionColumn, load.value);
    m_errorsModel->setColumn(ErrorsDescriptionColumn, load.value);
    // joined leaves m_fileProblem as it was when the load has no error.
    addFileProblem(load.error);
}

void AdvancedFunctionsDialog::addFileProblem(const QString &problem)
{
    m_fileProblem = joined(m_fileProblem, problem);
}

// Names the link's local port in the port-not-opened text, together with the reason open gave.
QString AdvancedFunctionsDialog::portProblem(const QString &reason) const
{
    return m_context.text(AdvancedTexts::PortNotOpened)
        .arg(QString::number(m_link->localPort()), reason);
}

void AdvancedFunctionsDialog::showStatus()
{
    const QString text = joined(m_linkProblem, m_fileProblem);
    m_linkStatusLabel->setText(text);
    m_linkStatusLabel->setToolTip(text);
}

// Returns an empty text on success; otherwise it returns the first failure: an address that does
// not parse, a port that will not open, or a failed send naming the address. open is called before
// every send, so a link that failed to open at showing is tried again.
QString AdvancedFunctionsDialog::sendProblem(const QByteArray &datagram)
{
    const QString typed = m_addressEdit->text();
    const std::optional<DeviceLink::Target> target = DeviceLink::parseTarget(typed);
    if (!target)
        return m_context.text(AdvancedTexts::NotAnAddress).arg(typed);
    QString reason;
    if (!m_link->open(&reason))
        return m_context.text(AdvancedTexts::NotSent).arg(portProblem(reason));
    if (!m_link->send(*target, datagram, &reason))
        return m_context.text(AdvancedTexts::NotSentTo).arg(ipv4Text(target->address), reason);
    return {};
}

// Success clears an earlier link problem, and the status line is redrawn either way. Returns true
// only when the datagram was sent; the reads use this to decide whether to start waiting.
bool AdvancedFunctionsDialog::sendCommand(const QByteArray &datagram)
{
    m_linkProblem = sendProblem(datagram);
    showStatus();
    return m_linkProblem.isEmpty();
}

// m_lastCommand is set before sending because the reply is decoded against it; the reply wait
// starts only if the datagram actually left.
void AdvancedFunctionsDialog::onReadStatusClicked()
{
    m_lastCommand = Command::ReadStatus;
    if (sendCommand(readCommand(Command::ReadStatus)))
        awaitReply(m_statusAge);
}

// One flag per poll row, in grid order, true where the cell is exactly the disable text. Writes
// leave m_lastCommand and the reply waits alone.
void AdvancedFunctionsDialog::onWriteStatusClicked()
{
    QList<bool> disabled;
    disabled.reserve(PollCount);
    for (const QString &status : m_statusModel->columnTexts(WriteStatusColumn))
        disabled.append(status == disableText());
    sendCommand(writeStatusCommand(disabled));
}

// Copies only cells whose read status is exactly enable or disable text. Rows never read, or read
// with other text, keep their written value.
void AdvancedFunctionsDialog::onCopyStatusClicked()
{
    QStringList written = m_statusModel->columnTexts(WriteStatusColumn);
    const QStringList &read = m_statusModel->columnTexts(ReadStatusColumn);
    for (qsizetype r = 0; r < read.size(); ++r) {
        if (read[r] == enableText() || read[r] == disableText())
            written[r] = read[r];
    }
    m_statusModel->setColumn(WriteStatusColumn, written);
}

void AdvancedFunctionsDialog::onReadErrorsClicked()
{
    m_lastCommand = Command::ReadErrors;
    if (sendCommand(readCommand(Command::ReadErrors)))
        awaitReply(m_errorsAge);
}

void AdvancedFunctionsDialog::onReadTransparentModeClicked()
{
    // This read starts no reply wait; the '--' left in place shows that no answer came.
    m_transparentStateLabel->setText(QStringLiteral("--"));
    m_lastCommand = Command::ReadTransparentMode;
    sendCommand(readCommand(Command::ReadTransparentMode));
}

void AdvancedFunctionsDialog::onWriteTransparentModeClicked()
{
    // Combo index 0 is sent as true and index 1 as false.
    sendCommand(writeTransparentModeCommand(m_transparentModeCombo->currentIndex() == 0));
}

void AdvancedFunctionsDialog::onWriteSlavePollsClicked()
{
    // A refused slave ID shows an error and sends nothing, leaving m_lastCommand as it was.
    const std::optional<quint8> slave = slaveIdOf(m_slaveIdEdit->text());
    if (!slave) {
        m_context.messages().error(this, m_context.text(AdvancedTexts::SlaveIdRefused));
        return;
    }
    m_lastCommand = Command::SlavePolls;
    // The combo index is passed as it is: 0 for the first item, 1 for the second.
    sendCommand(slavePollsCommand(*slave, m_slaveEnableCombo->currentIndex()));
}

void AdvancedFunctionsDialog::onWriteSinglePollClicked()
{
    // A refused poll number shows an error and sends nothing.
    const std::optional<quint8> poll = pollNumberOf(m_pollNumberEdit->text());
    if (!poll) {
        m_context.messages().error(this, m_context.text(AdvancedTexts::PollNumberRefused));
        return;
    }
    m_lastCommand = Command::SinglePoll;
    sendCommand(singlePollCommand(*poll, m_pollEnableCombo->currentIndex()));
}

void AdvancedFunctionsDialog::onExitClicked()
{
    accept();
}

// Decodes against m_lastCommand, which stays set after a reply, so a repeated reply of the same
// kind updates the display again. Status and error replies fill their grid's read column and mark
// that grid's reply age as answered. A transparent-mode reply sets the state label; an Ignored
// datagram changes nothing.
void AdvancedFunctionsDialog::onDatagramReceived(const QByteArray &datagram)
{
    const Reply reply = decodeReply(m_lastCommand, datagram);
    switch (reply.kind) {
    case Reply::Kind::Status: {
        QStringList texts;
        texts.reserve(reply.disabled.size());
        for (const bool disabled : reply.disabled)
            texts.append(statusText(disabled));
        m_statusModel->setColumn(ReadStatusColumn, texts);
        replyArrived(m_statusAge);
        break;
    }
    case Reply::Kind::Errors: {
        QStringList counts;
        counts.reserve(reply.errors.size());
        for (const quint32 count : reply.errors)
            counts.append(QString::number(count));
        m_errorsModel->setColumn(ReadErrorsColumn, counts);
        replyArrived(m_errorsAge);
        break;
    }
    case Reply::Kind::Transparent:
        m_transparentStateLabel->setText(m_context.text(reply.transparentEnabled
                                                            ? AdvancedTexts::TransparentEnabled
                                                            : AdvancedTexts::TransparentDisabled));
        break;
    case Reply::Kind::Ignored:
        break;
    }
}

void AdvancedFunctionsDialog::createCommissioningControls()
{
    // These controls go into the exit button's panel at fixed places; retranslate later moves the
    // spin box beside the checkbox's translated text.
    QWidget *panel = m_exitButton->parentWidget();
    m_autoRefreshBox = Controls::checkBox(panel, QStringLiteral("CB_Auto_Refresh"), {140, 11});
    m_refreshSpin = new QSpinBox(panel);
    m_refreshSpin->setObjectName(QStringLiteral("SE_Refresh_Seconds"));
    m_refreshSpin->setGeometry(260, 8, 62, 24);
    // 1 to 60 seconds; updateRefresh multiplies by 1000, so the default of 5 gives a 5000 ms beat.
    m_refreshSpin->setRange(1, 60);
    m_refreshSpin->setValue(DefaultRefreshSeconds);
    m_exportButton = addPanelButton(QStringLiteral("Btn_Export_CSV"), 391, true);
    m_exportButton->setPicture(m_context.pictures().picture(Pictures::Kind::Export, PictureSize));
    m_datagramsButton = addPanelButton(QStringLiteral("Btn_Datagrams"), 509, true);
    m_datagramsButton->setPicture(m_context.pictures().picture(Pictures::Kind::Table, PictureSize));

    // Any change to the checkbox or the period goes through updateRefresh, which starts or stops
    // the clock.
    connect(m_autoRefreshBox, &QCheckBox::toggled, this, &AdvancedFunctionsDialog::updateRefresh);
    connect(m_refreshSpin, &QSpinBox::valueChanged, this, &AdvancedFunctionsDialog::updateRefresh);
    connect(m_exportButton, &FlatButton::clicked, this, &AdvancedFunctionsDialog::onExportCsvClicked);
    connect(m_datagramsButton, &FlatButton::clicked, this,
            [this] { setDatagramPaneShown(!(m_datagramPane && m_datagramPane->isVisible())); });
}

// Made once, hidden, on the first request to show it. Its buttons get their texts here because
// retranslate skipped them while the pane did not exist. The log grid cannot be edited, selects
// whole rows, and stretches its last column over the rest of the width.
void AdvancedFunctionsDialog::createDatagramPane()
{
    m_datagramPane = new QWidget(this);
    m_datagramPane->hide();
    m_datagramPane->setObjectName(QStringLiteral("Panel_Datagrams"));
    WindowLook::applyBackground(m_datagramPane);
    auto *buttons = new QWidget(m_datagramPane);
    buttons->setFixedHeight(ButtonPanelHeight);
    m_clearDatagramsButton = createPageButton(QStringLiteral("Btn_Datagrams_Clear"), 4, 6,
                                              Pictures::Kind::Delete, buttons);
    m_saveDatagramsButton = createPageButton(QStringLiteral("Btn_Datagrams_Save"), 140, 6,
                                             Pictures::Kind::Export, buttons);
    m_clearDatagramsButton->setText(m_context.text(AdvancedTexts::ClearDatagrams));
    m_saveDatagramsButton->setText(m_context.text(AdvancedTexts::SaveDatagrams));

    m_datagramGrid = new GridTableView(m_datagramPane);
    m_datagramGrid->setObjectName(QStringLiteral("Grid_Datagrams"));
    m_datagramGrid->verticalHeader()->hide();
    m_datagramGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_datagramGrid->verticalHeader()->setDefaultSectionSize(20);
    m_datagramGrid->setModel(m_datagramModel);
    m_datagramGrid->horizontalHeader()->setHighlightSections(false);
    m_datagramGrid->horizontalHeader()->setStretchLastSection(true);
    const QList<int> widths{96, 80, 130};
    for (int c = 0; c < widths.size(); ++c)
        m_datagramGrid->horizontalHeader()->resizeSection(c, widths[c]);
    m_datagramGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_datagramGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_datagramGrid->setWordWrap(false);
    m_datagramGrid->setTextElideMode(Qt::ElideRight);

    auto *layout = new QVBoxLayout(m_datagramPane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buttons);
    layout->addWidget(m_datagramGrid, 1);

    // Clear goes straight to the model; the grid follows through the model's signals.
    connect(m_clearDatagramsButton, &FlatButton::clicked, m_datagramModel, &DatagramLogModel::clear);
    connect(m_saveDatagramsButton, &FlatButton::clicked, this,
            &AdvancedFunctionsDialog::onSaveDatagramsClicked);
}

// Creates the pane on first show and returns when its visibility already matches. The growth is
// remembered so that hiding shrinks the dialog by exactly what showing added.
void AdvancedFunctionsDialog::setDatagramPaneShown(bool shown)
{
    if (shown && !m_datagramPane)
        createDatagramPane();
    if (!m_datagramPane || m_datagramPane->isVisible() == shown)
        return;
    m_datagramPane->setVisible(shown);
    if (shown) {
        // The grids keep their room: the dialog grows by the pane, as far
        // as the screen allows.
        const QScreen *display = screen();
        // The room is the distance from the window's bottom edge to the bottom of the screen's
        // usable area. A room of 100 gives a growth of 100, a negative room gives 0, and anything
        // over 170 is capped at 170.
        const int room = display ? display->availableGeometry().bottom() - frameGeometry().bottom() : 0;
        m_paneGrowth = qBound(0, room, DatagramPaneHeight);
        resize(width(), height() + m_paneGrowth);
        m_datagramGrid->scrollToBottom();
    } else {
        resize(width(), height() - m_paneGrowth);
        m_paneGrowth = 0;
    }
    layoutBody();
}

void AdvancedFunctionsDialog::onDatagramSeen(const DatagramRecord &record)
{
    // The record is copied so it can be stamped with the dialog's clock.
    DatagramRecord stamped = record;
    if (!m_datagramModel)
        return;  // datagrams flow only once the page was shown
    stamped.time = m_clock->now();
    // Follow the newest datagram unless the user scrolled back to read.
    const QScrollBar *scroll = m_datagramGrid ? m_datagramGrid->verticalScrollBar() : nullptr;
    // Following is decided before the append, because appending raises the scroll maximum. When
    // the view is at the bottom, or there is no grid, it follows the newest datagram.
    const bool following = !scroll || scroll->value() == scroll->maximum();
    m_datagramModel->append(stamped);
    if (m_datagramGrid && following)
        m_datagramGrid->scrollToBottom();
}

// Asks for a path in the project folder and adds .csv when the name has no suffix. It asks before
// replacing an existing file, then writes atomically. Returns false on cancel, on refusal or on a
// write failure, which is reported.
bool AdvancedFunctionsDialog::saveFile(int caption, const QString &proposedName, const QByteArray &bytes)
{
    MessageService &messages = m_context.messages();
    const std::optional<Project> &project = m_context.session().project();
    const QString folder = project ? project->folder() : QString();
    QString path = messages.saveFileName(this, m_context.text(caption), folder,
                                         folder.isEmpty() ? proposedName : folder + u'/' + proposedName,
                                         QStringLiteral("CSV File (*.csv)"));
    if (path.isEmpty())
        return false;
    // A name typed as 'log' becomes 'log.csv', while 'log.txt' keeps its own suffix.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    constexpr int FileExistsQuestion = 1103;
    // Only Yes overwrites; No and Cancel both abandon the save.
    if (QFileInfo::exists(path)
        && messages.show(this, MessageService::Icon::Question, MessageService::Buttons::YesNoCancel,
                         m_context.text(FileExistsQuestion))
               != MessageService::Answer::Yes)
        return false;
    QString error;
    if (!writeFileAtomically(path, bytes, &error)) {
        messages.error(this, m_context.text(AdvancedTexts::FileNotSaved).arg(path, error));
        return false;
    }
    return true;
}

void AdvancedFunctionsDialog::onSaveDatagramsClicked()
{
    // The proposed name carries the clock's time to the second, so saves a second or more apart
    // propose different names.
    const QString name = QStringLiteral("datagrams-%1.csv")
                             .arg(m_clock->now().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    saveFile(AdvancedTexts::SaveDatagramsCaption, name,
             datagramLogCsv(m_datagramModel->log().records(), m_context.session().texts()));
}

void AdvancedFunctionsDialog::onExportCsvClicked()
{
    // Only the status and errors grids export; onTabChanged disables the button on the other tabs,
    // and a click there would do nothing.
    if (m_tabs->currentWidget() == m_statusPage) {
        saveFile(AdvancedTexts::ExportCsvCaption, QStringLiteral("poll-status.csv"),
                 AdvancedCsv::csvBytes(m_statusModel->csvRecords(WriteStatusColumn, enableText())));
    } else if (m_tabs->currentWidget() == m_errorsPage) {
        saveFile(AdvancedTexts::ExportCsvCaption, QStringLiteral("poll-errors.csv"),
                 AdvancedCsv::csvBytes(m_errorsModel->csvRecords()));
    }
}

void AdvancedFunctionsDialog::onTabChanged()
{
    const QWidget *page = m_tabs->currentWidget();
    m_exportButton->setEnabled(page == m_statusPage || page == m_errorsPage);
}

// The clock beats only while the body is built, the box is checked and the dialog is visible; any
// other state stops it. Each call restarts the count, so changing 5 to 10 seconds starts a fresh
// 10000 ms interval.
void AdvancedFunctionsDialog::updateRefresh()
{
    if (isBuilt() && m_autoRefreshBox->isChecked() && isVisible())
        m_clock->start(m_refreshSpin->value() * 1000);
    else
        m_clock->stop();
}

void AdvancedFunctionsDialog::onRefreshBeat()
{
    // Checks the same conditions as updateRefresh again before reading.
    if (!isBuilt() || !m_autoRefreshBox->isChecked() || !isVisible())
        return;
    // Repeats the shown grid's read as if its button were clicked, so m_lastCommand and the reply
    // wait are set as usual. The other tabs get no read.
    if (m_tabs->currentWidget() == m_statusPage)
        onReadStatusClicked();
    else if (m_tabs->currentWidget() == m_errorsPage)
        onReadErrorsClicked();
}
