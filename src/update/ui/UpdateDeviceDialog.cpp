/*
 * A two-stage dialog that loads firmware and a project into the device through the outside
 * updater. The address stage takes four octets and runs a ping check. Next is refused until the
 * check finds the device, and the address is then saved to the session settings. The choice stage
 * shows four options beside a summary panel that is refreshed on every change. Execute confirms
 * missing files, writes the job file and starts an UpdaterRun. While the run is waiting, m_run is
 * set, Cancel and Execute are ignored and the options are disabled. Every outcome, including not
 * started and a late end, is added as a row to the project's update log.
 */
#include "update/ui/UpdateDeviceDialog.h"

#include "foundation/Product.h"
#include "platform/IcmpEcho.h"
#include "platform/SystemIcmpEcho.h"
#include "update/PingClock.h"
#include "update/SystemPingClock.h"
#include "update/UpdateJob.h"
#include "update/UpdateLog.h"
#include "update/UpdaterRun.h"
#include "update/ValidIP.h"
#include "update/ui/UpdateLogDialog.h"
#include "update/ui/UpdateSummaryPanel.h"
#include "update/ui/UpdateTexts.h"
#include "widgets/AccessibleNames.h"
#include "widgets/Controls.h"
#include "widgets/FlatButton.h"
#include "widgets/Ipv4OctetEdit.h"
#include "widgets/MessageService.h"
#include "widgets/Pictures.h"

#include <QCheckBox>
#include <QDateTime>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

namespace {

constexpr int PictureSize = 18;
constexpr int OctetTop = 97;
constexpr QSize OctetSize(41, 21);
constexpr QSize AddressStageSize(350, 233);
// The second stage also shows the summary beside the options and the
// updater's progress under them.
constexpr QSize ChoiceStageSize(640, 330);
constexpr QRect SummaryPlace(272, 75, 352, 208);
constexpr QRect BusyBarPlace(16, 200, 228, 12);
constexpr QPoint UpdaterStatusPlace(16, 218);
constexpr int UpdaterStatusWidth = 240;
constexpr int ElapsedTickMs = 250;

const QColor FoundColor(0, 128, 0);
const QColor FailedColor(255, 0, 0);

// The four edits sit 56 pixels apart, at x 35, 91, 147 and 203, with the dot labels in the gaps
// between them.
Ipv4OctetEdit *createOctetEdit(QWidget *parent, const char *name, int left)
{
    auto *edit = new Ipv4OctetEdit(QLatin1String(name), QRect(QPoint(left, OctetTop), OctetSize), parent);
    edit->setText(QStringLiteral("0"));
    return edit;
}

QCheckBox *createCheckBox(QWidget *parent, const char *name, QPoint at)
{
    QCheckBox *box = Controls::checkBox(parent, QLatin1String(name), at);
    box->setChecked(true);  // all four when the program starts; kept for the run
    return box;
}

}  // namespace

// m_echo and m_clock point to the owned system services until setPingServices replaces them. The
// early retranslate sets only the title, because isBuilt is still false here.
UpdateDeviceDialog::UpdateDeviceDialog(const WindowContext &context, QWidget *parent)
    : FramedDialog(parent, QStringLiteral("TFBootTCP"), QSize(350, 233), true)
    , m_context(context)
    , m_systemEcho(std::make_unique<SystemIcmpEcho>())
    , m_systemClock(std::make_unique<SystemPingClock>())
    , m_echo(m_systemEcho.get())
    , m_clock(m_systemClock.get())
{
    retranslate();
}

// The buttons must exist before showStage, which shows and hides them. retranslate runs again at
// the end because the texts can be set only now.
void UpdateDeviceDialog::buildBody()
{
    createAddressStage();
    createChoiceStage();
    createButtons();
    showStage(Stage::Address);
    retranslate();
}

UpdateDeviceDialog::~UpdateDeviceDialog() = default;

void UpdateDeviceDialog::createAddressStage()
{
    m_addressLabel = Controls::label(this, QStringLiteral("L_IP_Address"), {16, 75});
    m_octetEdits = {createOctetEdit(this, "E_IP1", 35), createOctetEdit(this, "E_IP2", 91),
                    createOctetEdit(this, "E_IP3", 147), createOctetEdit(this, "E_IP4", 203)};
    Ipv4OctetEdit::chain({m_octetEdits[0], m_octetEdits[1], m_octetEdits[2], m_octetEdits[3]});
    const QString dot = QStringLiteral(".");
    m_dotLabels = {Controls::label(this, QStringLiteral("Label2"), {83, 105}, dot), Controls::label(this, QStringLiteral("Label3"), {139, 105}, dot),
                   Controls::label(this, QStringLiteral("Label4"), {195, 105}, dot)};
    // The dots have fixed text, so they are sized once here.
    for (QLabel *label : m_dotLabels)
        label->adjustSize();
    m_pingCaptionLabel = Controls::label(this, QStringLiteral("L_Ping"), {16, 136});
    m_pingButton = new FlatButton(QStringLiteral("Btn_Ping"), QRect(35, 155, 110, 28), this);
    m_pingButton->setPicture(m_context.pictures().picture(Pictures::Kind::Ping, PictureSize));
    m_pingResultLabel = Controls::label(this, QStringLiteral("LPing"), {151, 163});
    connect(m_pingButton, &FlatButton::clicked, this, &UpdateDeviceDialog::onPingClicked);
}

void UpdateDeviceDialog::createChoiceStage()
{
    m_optionsLabel = Controls::label(this, QStringLiteral("L_Options"), {16, 75});
    m_firmwareCheckBox = createCheckBox(this, "CB_Firmware", {36, 96});
    m_readBackFirmwareCheckBox = createCheckBox(this, "CB_Read_Firm", {56, 119});
    m_projectCheckBox = createCheckBox(this, "CB_Conf", {36, 142});
    m_readBackProjectCheckBox = createCheckBox(this, "CB_Read_Conf", {56, 165});
    // Any option change updates the summary. refreshSummary does nothing while the panel is hidden
    // at the address stage.
    for (QCheckBox *box : {m_firmwareCheckBox, m_readBackFirmwareCheckBox, m_projectCheckBox, m_readBackProjectCheckBox})
        connect(box, &QCheckBox::toggled, this, &UpdateDeviceDialog::refreshSummary);

    m_summaryPanel = new UpdateSummaryPanel(m_context, this);
    m_summaryPanel->setGeometry(SummaryPlace);
    connect(m_summaryPanel, &UpdateSummaryPanel::projectAddressChosen, this,
            &UpdateDeviceDialog::onProjectAddressChosen);
    m_busyBar = new QProgressBar(this);
    m_busyBar->setObjectName(QStringLiteral("PB_Updater"));
    m_busyBar->setGeometry(BusyBarPlace);
    m_busyBar->setRange(0, 0);  // no end known: the bar only shows that work goes on
    m_busyBar->setTextVisible(false);
    m_updaterStatusLabel = Controls::label(this, QStringLiteral("L_UpdaterStatus"), UpdaterStatusPlace);
    m_updaterStatusLabel->setWordWrap(true);
    // The height leaves room for a status text wrapped over several lines.
    m_updaterStatusLabel->resize(UpdaterStatusWidth, 64);
    m_updaterStatusLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_elapsedTimer = new QTimer(this);
    // The label shows whole seconds, and a quarter-second tick keeps it no more than 250 ms
    // behind.
    m_elapsedTimer->setInterval(ElapsedTickMs);
    connect(m_elapsedTimer, &QTimer::timeout, this, &UpdateDeviceDialog::showRunning);
}

void UpdateDeviceDialog::createButtons()
{
    Pictures &pictures = m_context.pictures();
    m_cancelButton = addPanelButton(QStringLiteral("Btn_Cancel"), 16);
    m_cancelButton->setPicture(pictures.picture(Pictures::Kind::Cancel, PictureSize));
    m_nextButton = addPanelButton(QStringLiteral("Btn_Next"), 134);
    m_nextButton->setPicture(pictures.picture(Pictures::Kind::Next, PictureSize));
    m_executeButton = addPanelButton(QStringLiteral("Btn_Update"), 16);
    // This width matches the busy bar below it, which also starts at x 16 and is 228 wide.
    m_executeButton->resize(228, 28);
    m_executeButton->setPicture(pictures.picture(Pictures::Kind::Execute, PictureSize));
    m_logButton = addPanelButton(QStringLiteral("Btn_Log"), 252, true);
    m_logButton->resize(90, 28);
    m_logButton->setPicture(pictures.picture(Pictures::Kind::Open, PictureSize));

    // One of the two is shown at a time: Enter goes on to the next stage.
    m_nextButton->setDefault(true);
    m_executeButton->setDefault(true);
    connect(m_cancelButton, &FlatButton::clicked, this, &QDialog::reject);
    connect(m_nextButton, &FlatButton::clicked, this, &UpdateDeviceDialog::onNextClicked);
    connect(m_executeButton, &FlatButton::clicked, this, &UpdateDeviceDialog::onExecuteClicked);
    connect(m_logButton, &FlatButton::clicked, this, &UpdateDeviceDialog::onLogClicked);
}

// Returns after the title while the body is not built. Labels and check boxes are resized
// afterwards, because the length of their text depends on the language.
void UpdateDeviceDialog::retranslate()
{
    using namespace UpdateTexts;
    setWindowTitle(m_context.text(Title));
    setDescription(m_context.text(Title));
    if (!isBuilt())
        return;
    m_pingCaptionLabel->setText(m_context.text(PingCaption));
    m_pingButton->setText(m_context.text(PingButton));
    m_cancelButton->setText(m_context.text(CancelButton));
    m_nextButton->setText(m_context.text(NextButton));
    m_optionsLabel->setText(m_context.text(OptionsCaption));
    m_firmwareCheckBox->setText(m_context.text(FirmwareOption));
    m_readBackFirmwareCheckBox->setText(m_context.text(ReadBackFirmwareOption));
    m_projectCheckBox->setText(m_context.text(ProjectOption));
    m_readBackProjectCheckBox->setText(m_context.text(ReadBackProjectOption));
    m_executeButton->setText(m_context.text(ExecuteButton));
    m_logButton->setText(m_context.text(LogButton));
    m_summaryPanel->retranslate();
    if (m_logDialog)
        m_logDialog->retranslate();
    for (QWidget *w : std::initializer_list<QWidget *>{m_pingCaptionLabel, m_optionsLabel, m_firmwareCheckBox,
                                                        m_readBackFirmwareCheckBox, m_projectCheckBox,
                                                        m_readBackProjectCheckBox})
        w->adjustSize();
}

void UpdateDeviceDialog::setPingServices(IcmpEcho *echo, PingClock *clock)
{
    m_echo = echo ? echo : m_systemEcho.get();
    m_clock = clock ? clock : m_systemClock.get();
}

void UpdateDeviceDialog::showEvent(QShowEvent *event)
{
    FramedDialog::showEvent(event);
    // Only a new showing centres the window on its screen and goes back to the address stage.
    if (event->spontaneous())
        return;  // the window system showing it again, not a new showing
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    prepareFirstStage();
}

// Each showing starts at the address, filled in from the last address used.
void UpdateDeviceDialog::prepareFirstStage()
{
    showStage(Stage::Address);
    m_pingResultLabel->clear();
    // A run still waiting keeps its status line, which showRunning keeps updating.
    if (!updaterBusy())
        m_updaterStatusLabel->clear();
    const QString lastAddress = m_context.session().settings().ipAddress;
    IpOctetTexts octets;
    // A saved address that is not valid leaves the edits as they are. Valid parts arrive trimmed,
    // e.g. " 10" becomes "10".
    if (!lastAddress.isEmpty() && isValidIp(lastAddress, &octets)) {
        for (std::size_t i = 0; i < octets.size(); ++i)
            m_octetEdits[i]->setText(octets[i]);
    }
    m_addressLabel->setText(m_context.text(UpdateTexts::AddressCaption) + QLatin1String(Product::DeviceCode));
    m_addressLabel->adjustSize();
    AccessibleNames::nameRow(m_addressLabel->text(), {m_octetEdits.begin(), m_octetEdits.end()});
    // Each showing needs a new successful ping before Next is accepted.
    m_deviceFound = false;
}

void UpdateDeviceDialog::showStage(Stage stage)
{
    const bool choice = stage == Stage::Choice;
    const QSize wanted = choice ? ChoiceStageSize : AddressStageSize;
    // The fixed size is set only when it changes.
    if (size() != wanted)
        setFixedSize(wanted);
    QList<QWidget *> addressStage{m_addressLabel, m_pingCaptionLabel, m_pingButton, m_pingResultLabel,
                                  m_cancelButton, m_nextButton};
    for (Ipv4OctetEdit *edit : m_octetEdits)
        addressStage << edit;
    for (QLabel *label : m_dotLabels)
        addressStage << label;
    for (QWidget *w : addressStage)
        w->setVisible(!choice);
    for (QWidget *w : std::initializer_list<QWidget *>{m_optionsLabel, m_firmwareCheckBox,
                                                        m_readBackFirmwareCheckBox, m_projectCheckBox,
                                                        m_readBackProjectCheckBox, m_executeButton,
                                                        m_summaryPanel, m_updaterStatusLabel})
        w->setVisible(choice);
    // The busy bar shows only at the choice stage and only while a run is waiting.
    m_busyBar->setVisible(choice && updaterBusy());
    // The summary is refreshed after the panel becomes visible, because refreshSummary does
    // nothing while it is hidden.
    if (choice)
        refreshSummary();
}

QString UpdateDeviceDialog::addressText() const
{
    QStringList octets;
    for (const Ipv4OctetEdit *edit : m_octetEdits)
        octets << edit->text();
    return octets.join(QLatin1Char('.'));
}

void UpdateDeviceDialog::setPingText(const QString &text, const QColor &color)
{
    // Colour goes through the palette's WindowText, which a label uses for its text.
    QPalette pal = m_pingResultLabel->palette();
    pal.setColor(QPalette::WindowText, color);
    m_pingResultLabel->setPalette(pal);
    m_pingResultLabel->setText(text);
    m_pingResultLabel->adjustSize();
}

void UpdateDeviceDialog::onPingClicked()
{
    // The check lets the window handle events; a second click meanwhile
    // must not start a check inside the running one.
    if (m_pinging)
        return;
    m_pinging = true;
    m_deviceFound = false;
    m_lastReply = PingCheck::Reply::None;
    // PingCheck is given a function that reads the address, not the address itself, and a callback
    // that records each reply in m_lastReply.
    const PingCheck check(*m_echo, *m_clock);
    const PingCheck::Outcome outcome = check.run([this] { return addressText(); },
                                                 [this](int bytes) { onPingReply(bytes); });
    m_pinging = false;
    // Only Found lets Next go on; every other outcome leaves the device not found.
    m_deviceFound = outcome == PingCheck::Outcome::Found;
    switch (outcome) {
    case PingCheck::Outcome::Found:
        setPingText(m_context.text(UpdateTexts::DeviceFound), FoundColor);
        break;
    case PingCheck::Outcome::NotFound:
        setPingText(m_context.text(UpdateTexts::DeviceNotFound), FailedColor);
        break;
    case PingCheck::Outcome::BadHost:
        setPingText(m_context.text(UpdateTexts::CheckAddress), FailedColor);
        break;
    case PingCheck::Outcome::NoEcho:
        // Not the address's fault: say what is missing instead of blaming it.
        setPingText(m_context.text(UpdateTexts::CannotPing), FailedColor);
        m_context.messages().error(this, m_context.text(UpdateTexts::CannotPingDetails));
        break;
    }
}

void UpdateDeviceDialog::onPingReply(int bytesReceived)
{
    m_lastReply = PingCheck::replyOf(bytesReceived);
}

void UpdateDeviceDialog::onNextClicked()
{
    if (!m_deviceFound) {
        m_context.messages().error(this, m_context.text(UpdateTexts::NotFoundInNetwork));
        return;
    }
    // The address is saved only after a successful check. prepareFirstStage fills the edits from
    // it at the next showing.
    m_context.session().settings().ipAddress = addressText();
    showStage(Stage::Choice);
}

// Writes the updater's job file; false (and a message shown) when it
// cannot be written.
bool UpdateDeviceDialog::saveJobFile()
{
    const Session &session = m_context.session();
    UpdateJob job;
    job.deviceAddress = addressText();
    job.choice = currentChoice();
    job.masterFolder = session.workspace().masterFolder();
    // Without a project, the job's project folder stays empty.
    if (session.project())
        job.projectFolder = session.project()->folder();
    const QString path = updateJobFile(session.workspace().updaterFolder());
    QString error;
    if (!writeJobFile(path, job, &error)) {
        m_context.messages().error(this, m_context.text(UpdateTexts::JobFileNotWritten).arg(path, error));
        return false;
    }
    return true;
}

UpdateChoice UpdateDeviceDialog::currentChoice() const
{
    UpdateChoice choice;
    choice.firmware = m_firmwareCheckBox->isChecked();
    choice.readBackFirmware = m_readBackFirmwareCheckBox->isChecked();
    choice.project = m_projectCheckBox->isChecked();
    choice.readBackProject = m_readBackProjectCheckBox->isChecked();
    return choice;
}

// Looks again at the project's files and the files of the job.
void UpdateDeviceDialog::refreshSummary()
{
    if (m_summaryPanel->isHidden())
        return;
    const Session &session = m_context.session();
    UpdateSummaryInput input;
    input.deviceAddress = addressText();
    input.choice = currentChoice();
    input.masterFolder = session.workspace().masterFolder();
    // Without an open project, a default Project is summarised.
    m_summaryPanel->showSummary(summarizeUpdate(session.project().value_or(Project()), input));
}

bool UpdateDeviceDialog::updaterBusy() const
{
    // This becomes false once the limit is reached, even though the program may still be running.
    return m_run && m_run->waiting();
}

void UpdateDeviceDialog::reject()
{
    // While a run is waiting, Cancel and Escape are both ignored, so the dialog stays open to show
    // the result.
    if (updaterBusy())
        return;
    FramedDialog::reject();
}

// A file that is not there is named before anything starts; the user may
// still go on (an updater may bring its own images).
bool UpdateDeviceDialog::confirmMissingFiles(const UpdateSummary &summary)
{
    const QString separator = QStringLiteral(", ");
    const QStringList firmware = summary.missingFirmware();
    // Firmware is asked about first. Declining it stops before the banks are asked about.
    if (!firmware.isEmpty()
        && !m_context.messages().confirm(this, m_context.text(UpdateTexts::FirmwareMissingQuestion)
                                                   .arg(firmware.join(separator),
                                                        m_context.session().workspace().masterFolder())))
        return false;
    const QStringList banks = summary.missingBanks();
    // Without a project, the bin folder in the question is empty.
    const QString binFolder = m_context.session().project() ? m_context.session().project()->binFolder() : QString();
    return banks.isEmpty()
           || m_context.messages().confirm(
               this, m_context.text(UpdateTexts::BanksMissingQuestion).arg(banks.join(separator), binFolder));
}

void UpdateDeviceDialog::onExecuteClicked()
{
    if (updaterBusy())
        return;
    // The files are looked at again at the moment of Execute, so the questions and the log row
    // describe what is on disk now.
    refreshSummary();
    const UpdateSummary summary = m_summaryPanel->summary();
    if (!confirmMissingFiles(summary))
        return;
    if (!saveJobFile()) {
        // without its job the updater must not run
        appendLog(summary, updaterResultLogText(UpdaterResult{}));
        return;
    }
    startUpdater(summary);
}

void UpdateDeviceDialog::startUpdater(const UpdateSummary &summary)
{
    const QString program = updaterProgram(m_context.session().workspace().updaterFolder());
    auto *run = new UpdaterRun(m_context.session().programRunner().limit(), this);
    // A run that could not start is deleted at once. onUpdaterEnded with a null run then resets
    // the window and logs "not started".
    if (!run->start(program)) {
        delete run;
        m_context.messages().error(this, m_context.text(UpdateTexts::UpdaterNotStarted).arg(program));
        onUpdaterEnded(nullptr, summary, UpdaterResult{});
        return;
    }
    m_run = run;
    // The lambdas copy the summary, so each log row describes this Execute even if the panel
    // changes later.
    connect(run, &UpdaterRun::ended, this,
            [this, run, summary](const UpdaterResult &result) { onUpdaterEnded(run, summary, result); });
    connect(run, &UpdaterRun::endedLate, this,
            [this, run, summary](const UpdaterResult &result) { onUpdaterEndedLate(run, summary, result); });
    // The log button is disabled too while the updater works.
    setChoiceEnabled(false);
    m_busyBar->show();
    showRunning();
    m_elapsedTimer->start();
}

void UpdateDeviceDialog::showRunning()
{
    if (!updaterBusy())
        return;
    // Whole seconds by integer division, e.g. 2750 ms shows 2.
    m_updaterStatusLabel->setText(
        m_context.text(UpdateTexts::UpdaterRunning).arg(m_run->elapsedMs() / 1000));
}

void UpdateDeviceDialog::setChoiceEnabled(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_firmwareCheckBox, m_readBackFirmwareCheckBox,
                                                        m_projectCheckBox, m_readBackProjectCheckBox,
                                                        m_executeButton, m_logButton, m_summaryPanel})
        w->setEnabled(enabled);
}

// The same cases as updaterResultLogText, but in the language of the windows, for the status line.
QString UpdateDeviceDialog::resultText(const UpdaterResult &result) const
{
    using namespace UpdateTexts;
    switch (result.kind) {
    case UpdaterResult::Kind::Finished:
        return m_context.text(ResultFinished);
    case UpdaterResult::Kind::Failed:
        return m_context.text(ResultFailed).arg(result.exitCode);
    case UpdaterResult::Kind::Crashed:
        return m_context.text(ResultCrashed);
    case UpdaterResult::Kind::StillRunning:
        return m_context.text(ResultStillRunning).arg(waitSecondsText(result.waited));
    case UpdaterResult::Kind::NotStarted:
        break;
    }
    return m_context.text(ResultNotStarted);
}

void UpdateDeviceDialog::onUpdaterEnded(UpdaterRun *run, const UpdateSummary &summary, const UpdaterResult &result)
{
    // Compared before clearing, so a run that ends after a newer one has started does not clear
    // the newer run.
    if (run == m_run)
        m_run = nullptr;
    m_elapsedTimer->stop();
    m_busyBar->hide();
    setChoiceEnabled(true);
    m_updaterStatusLabel->setText(m_context.text(UpdateTexts::UpdaterResultLine).arg(resultText(result)));
    // A run that reached its limit is logged now as still running, and again with its real end by
    // onUpdaterEndedLate.
    appendLog(summary, updaterResultLogText(result));
    // A run past its wait stays until its program ends, so that its end is
    // collected and recorded.
    if (run && result.kind != UpdaterResult::Kind::StillRunning)
        run->deleteLater();
}

void UpdateDeviceDialog::onUpdaterEndedLate(UpdaterRun *run, const UpdateSummary &summary,
                                            const UpdaterResult &result)
{
    // The status line is left alone while another run is busy, so that run's progress is not
    // overwritten.
    if (!updaterBusy())
        m_updaterStatusLabel->setText(m_context.text(UpdateTexts::UpdaterEndedLater).arg(resultText(result)));
    // The prefix tells this second row of a run apart from the earlier "still running" row.
    appendLog(summary, QStringLiteral("ended after the wait: ") + updaterResultLogText(result));
    run->deleteLater();
}

void UpdateDeviceDialog::appendLog(const UpdateSummary &summary, const QString &resultText)
{
    const std::optional<Project> &project = m_context.session().project();
    if (!project)
        return;
    // The entry is built with a default result, and that result is then replaced by the caller's
    // text, which may carry a prefix. Without a project there is no log folder, so nothing is
    // written.
    UpdateLogEntry entry = updateLogEntry(QDateTime::currentDateTime(), summary, UpdaterResult{});
    entry.result = resultText;
    const QString path = updateLogFile(project->folder());
    QString error;
    if (!appendUpdateLog(path, entry, &error))
        m_context.messages().warning(this, m_context.text(UpdateTexts::LogNotWritten).arg(path, error));
}

// The project's own address replaces the typed one; the device must then
// answer a ping at it before anything is loaded.
void UpdateDeviceDialog::onProjectAddressChosen(const QString &address)
{
    IpOctetTexts octets;
    // Ignored while a run is waiting, and for text that is not a valid address.
    if (updaterBusy() || !isValidIp(address, &octets))
        return;
    for (std::size_t i = 0; i < octets.size(); ++i)
        m_octetEdits[i]->setText(octets[i]);
    // Going back to the address stage with the check cleared means Next needs a new ping at the
    // project's address.
    m_deviceFound = false;
    m_pingResultLabel->clear();
    m_updaterStatusLabel->clear();
    showStage(Stage::Address);
    m_pingButton->setFocus();
}

void UpdateDeviceDialog::onLogClicked()
{
    // The log dialog is created once and reused. Its project is set again on each opening, with an
    // empty name and folder when no project is open.
    if (!m_logDialog)
        m_logDialog = new UpdateLogDialog(m_context, this);
    const std::optional<Project> &project = m_context.session().project();
    m_logDialog->setProject(project ? project->name() : QString(), project ? project->folder() : QString());
    m_logDialog->open();
}
