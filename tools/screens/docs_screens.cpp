// docs_screens: takes the user guide's screenshots. It starts the real main
// window on a temporary program folder and walks one configuration ("line3")
// through every step, grabbing each window into OUT_DIR/NN-name.png.
// Run it on a real X display (xvfb-run), not the offscreen platform, so that
// fonts and frames are the ones a user sees. Nothing leaves the machine: the
// device address is 127.0.0.1, the ping answer is simulated and the Advance
// Functions page talks to an in-process simulator on 127.0.0.2.

#include "access/ui/AccessTableDialog.h"
#include "access/ui/ProcessImageDialog.h"
#include "access/ui/RequestProbeDialog.h"
#include "advanced/SimulatorServer.h"
#include "advanced/ui/AdvancedFunctionsDialog.h"
#include "advanced/ui/PollGridModel.h"
#include "comm/ui/CommunicationDialog.h"
#include "foundation/Session.h"
#include "gsdml/ui/GsdmlFileNameDialog.h"
#include "platform/IcmpEcho.h"
#include "platform/SystemIcmpEcho.h"
#include "platform/LinkOpener.h"
#include "platform/qtnetwork/QtNetworkServices.h"
#include "shell/AboutDialog.h"
#include "shell/MainWindow.h"
#include "shell/NewProjectDialog.h"
#include "shell/OpenProjectDialog.h"
#include "shell/OptionsDialog.h"
#include "update/PingClock.h"
#include "update/ui/UpdateDeviceDialog.h"
#include "update/ui/UpdateLogDialog.h"
#include "update/ui/UpdateSummaryPanel.h"
#include "widgets/MessageService.h"
#include "widgets/Pictures.h"
#include "widgets/UiFont.h"
#include "widgets/WindowContext.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#ifdef QX_SCREENS_MODBUS_SLAVE
#include "support/PtyModbusSlave.h"
#endif

#include <cstdio>
#include <functional>

namespace {

// Lets the window system and Qt finish layout and painting.
void settle(int ms = 150)
{
    // Runs a local event loop for the whole time given, so posted layout and paint events and
    // window system replies are handled. A single processEvents would not wait for them.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// A flag picture, drawn: vertical or horizontal bands, or a cross.
QImage flagPicture(const QList<QColor> &bands, bool vertical, const QColor &cross = {})
{
    // A 48×32 image. Each band is one pixel larger than 48/n or 32/n, so integer rounding leaves
    // no row unpainted. For three horizontal bands: y = 0, 10 and 21, each 11 high, covering rows
    // 0 to 31. A default QColor is invalid, so no cross is drawn.
    QImage image(48, 32, QImage::Format_RGB32);
    QPainter p(&image);
    const int n = int(bands.size());
    for (int i = 0; i < n; ++i) {
        const QRect r = vertical ? QRect(i * 48 / n, 0, 48 / n + 1, 32) : QRect(0, i * 32 / n, 48, 32 / n + 1);
        p.fillRect(r, bands.at(i));
    }
    if (cross.isValid()) {
        p.fillRect(QRect(20, 0, 8, 32), cross);
        p.fillRect(QRect(0, 12, 48, 8), cross);
    }
    p.end();
    return image;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    // True only when the file opened for writing and every byte was written. An existing file is
    // replaced.
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The Italian texts of the windows shown, as a user would translate them.
QByteArray italianTexts()
{
    // Rows of the form "STRn = text" separated by CRLF and encoded as UTF-8, in the same form as
    // the English.lng written in prepareLanguages. The rows cover the main window and the Software
    // Options window, which are grabbed after the switch to Italiano.
    return QStringLiteral("/#/ Italiano - testi dell'interfaccia\r\n"
                          "STR0 = Inizio\r\n"
                          "STR1 = Passo 1\r\nSTR2 = Passo 2\r\nSTR3 = Passo 3\r\n"
                          "STR4 = Passo 4\r\nSTR5 = Passo 5\r\n"
                          "STR9 = \u00B6Nessuna Configurazione Aperta \u00B6\r\n"
                          "STR10 = Usa il Passo 1 per aprire o creare una configurazione\r\n"
                          "STR11 = \u00B6Configurazione aperta del convertitore : \u00B6\r\n"
                          "STR12 = Informazioni\r\nSTR13 = Opzioni\r\n"
                          "STR14 = Chiudi il Configuratore\r\n"
                          "STR17 = Nuova Configurazione\r\nSTR18 = Apri Configurazione\r\n"
                          "STR19 = Comunicazione\r\nSTR20 = Aggiorna Dispositivo\r\n"
                          "STR21 = PROFINET XML\r\nSTR28 = Imposta Accessi   /#/ Passo 3\r\n"
                          "STR51 = Opzioni Software\r\nSTR52 = Opzioni Software\r\n"
                          "STR53 = Lingua\r\nSTR54 = Opzioni di Connessione\r\n"
                          "STR55 = \u00B6Lingua selezionata : \u00B6\r\n"
                          "STR56 = \u00B6Pagina \u00B6\r\nSTR57 = \u00B6 / \u00B6\r\n"
                          "STR58 = Precedente\r\nSTR59 = Successiva\r\n"
                          "STR60 = Abilita la connessione Internet\r\n"
                          "STR61 = Controlla aggiornamenti all'avvio del programma\r\n"
                          "STR62 = Controlla aggiornamenti\r\n"
                          "STR63 = OK\r\nSTR64 = Annulla\r\n"
                          "STR67 = \u00B6Vuoi cambiare la lingua da \u00B6\r\n"
                          "STR68 = \u00B6 a \u00B6\r\nSTR69 = ?\r\n"
                          "STR855 = Funzioni Avanzate\r\n"
                          "STR856 = Apri la pagina Funzioni Avanzate\r\n")
        .toUtf8();
}

// The ping answer of a converter that is there: an echo with data at once.
class AnsweringEcho : public IcmpEcho {
public:
    // Returns the same reply size at once for any host and timeout, so the ping check sees an
    // answer and nothing is sent.
    int echo(const QString &, std::chrono::milliseconds) override { return 20 + 8 + SystemIcmpEcho::PayloadSize; }
};

// A clock whose pauses take no time, so that the ping check ends at once.
class QuickClock : public PingClock {
public:
    // The time advances only through pauseMs, starting at 0. processEvents in pauseMs keeps the
    // windows painting while the ping check loops.
    qint64 nowMs() override { return m_now; }
    void pauseMs(int ms) override
    {
        m_now += ms;
        QCoreApplication::processEvents();
    }

private:
    qint64 m_now = 0;
};

// One run of the screenshots: the windows are driven through their controls,
// found by object name, and each one is grabbed when it is shown.
class GuideScreens {
public:
    explicit GuideScreens(const QString &outDir)
        : m_outDir(outDir)
    {
    }

    // Takes every screenshot; false when one could not be taken.
    bool run();

private:
    void say(const QString &line) const;
    void fail(const QString &what);
    void grab(QWidget *window, const QString &name);

    bool prepareLanguages(const QString &programFolder);
    bool prepareUpdater(const QString &programFolder);

    // Runs act on the next modal window other than previous, once it is
    // shown; gives up after five seconds so that a missing window cannot
    // hang the run.
    void onModal(const std::function<void(QWidget *)> &act, QWidget *previous = nullptr);
    // Runs act on the next modal window when it is a T; else says so and closes it.
    template <class T>
    void onDialog(const char *what, const std::function<void(T *)> &act, QWidget *previous = nullptr);
    // Grabs the message box that the next action raises, then presses button.
    void grabBox(const QString &name, QWidget *owner, QMessageBox::StandardButton button = QMessageBox::Ok);
    // Waits (a bounded time) until done is true, e.g. for a simulator reply.
    void waitFor(const std::function<bool()> &done);

    // The control named name inside window; a missing one is reported.
    template <class T>
    T *control(QWidget *window, const QString &name,
               Qt::FindChildOptions options = Qt::FindChildrenRecursively);
    void click(QWidget *window, const QString &name,
               Qt::FindChildOptions options = Qt::FindChildrenRecursively);
    void type(QWidget *window, const QString &name, const QString &text);
    // The four octet edits prefix1 to prefix4.
    void typeAddress(QWidget *window, const QString &prefix, const QString &address);
    void showPage(QWidget *window, const QString &tabs, const QString &page);
    // Texts in column order from column 1 (after "N"), in one row of a grid.
    void fillRow(QTableView *grid, int row, const QStringList &cells);
    void clickLabel(QWidget *window, const QString &name);
    // Clicks one of the main window's own buttons.
    void clickMain(MainWindow &main, const char *name);

    void stepWithoutProject(MainWindow &main);
    void newAndOpenProject(MainWindow &main);
    void setCommunication(MainWindow &main);
    void setAccess(MainWindow &main);
    void processImage(MainWindow &main);
    void probeResult(MainWindow &main);
    void saveProfinetFile(MainWindow &main, const QString &exportFolder);
    void updateDevice(MainWindow &main);
    void updateSummaryAndLog(UpdateDeviceDialog *dialog);
    void advanceFunctions(OptionsDialog *options);
    void advancedDatagrams(AdvancedFunctionsDialog *dialog);
    void options(MainWindow &main);
    void about(MainWindow &main);

    void listFiles(const QString &folder) const;

    QString m_outDir;
    int m_failures = 0;
};

// Flushes after each line, so progress shows at once even when stdout is a pipe.
void GuideScreens::say(const QString &line) const
{
    std::fprintf(stdout, "%s\n", qPrintable(line));
    std::fflush(stdout);
}

// Counts the failure and carries on, so one missing control does not stop the later screenshots.
// run() reports false when the count is not zero.
void GuideScreens::fail(const QString &what)
{
    ++m_failures;
    std::fprintf(stderr, "docs_screens: %s\n", qPrintable(what));
}

// Waits for painting first, then saves OUT_DIR/name.png. On success it prints the path and the
// window's size.
void GuideScreens::grab(QWidget *window, const QString &name)
{
    settle();
    const QString path = m_outDir + QLatin1Char('/') + name + QStringLiteral(".png");
    if (!window->grab().save(path, "PNG"))
        fail(QStringLiteral("cannot write %1").arg(path));
    else
        say(QStringLiteral("%1  %2x%3").arg(path).arg(window->width()).arg(window->height()));
}

// Two language files as a user would drop them into LANGUAGE/.
bool GuideScreens::prepareLanguages(const QString &programFolder)
{
    // The && chain stops at the first step that fails. English gets a white picture with a red
    // cross, and Italiano three vertical bands.
    const QString folder = programFolder + QStringLiteral("/LANGUAGE");
    const bool written = QDir().mkpath(folder)
                         && writeFile(folder + QStringLiteral("/English.lng"),
                                      "/#/ English: the built-in texts; rows not listed keep them\r\n"
                                      "STR0 = Begin\r\n")
                         && writeFile(folder + QStringLiteral("/Italiano.lng"), italianTexts())
                         && flagPicture({Qt::white}, true, QColor(200, 16, 46))
                                .save(folder + QStringLiteral("/English.bmp"), "BMP")
                         && flagPicture({QColor(0, 146, 70), Qt::white, QColor(206, 43, 55)}, true)
                                .save(folder + QStringLiteral("/Italiano.bmp"), "BMP");
    if (!written)
        fail(QStringLiteral("cannot write the language files into %1").arg(folder));
    return written;
}

// A stand-in updater: the real one is a separate program.
bool GuideScreens::prepareUpdater(const QString &programFolder)
{
    // The updater's file name, holding a shell script that ends at once. It is made executable for
    // its owner so the Update Device dialog can start it here.
    const QString updater = programFolder + QStringLiteral("/Ethernet_Update.exe");
    if (!writeFile(updater, "#!/bin/sh\nexit 0\n")
        || !QFile::setPermissions(updater, QFile::permissions(updater) | QFileDevice::ExeOwner)) {
        fail(QStringLiteral("cannot write %1").arg(updater));
        return false;
    }
    return true;
}

// A modal window blocks the caller in its own event loop, so callers arm this before the click
// that opens the window. The timer then checks every 50 ms from inside that loop. previous
// excludes the window that is already modal, so a nested window is awaited and not its owner. The
// 5 s deadline starts when this is called. The heap timer deletes itself once it fires its act or
// gives up.
void GuideScreens::onModal(const std::function<void(QWidget *)> &act, QWidget *previous)
{
    auto *timer = new QTimer;
    timer->setInterval(50);
    const QDeadlineTimer deadline(5000);
    QObject::connect(timer, &QTimer::timeout, [this, timer, deadline, act, previous] {
        QWidget *w = QApplication::activeModalWidget();
        if (w && w != previous && w->isVisible()) {
            timer->stop();
            timer->deleteLater();
            settle();
            act(w);
        } else if (deadline.hasExpired()) {
            timer->stop();
            timer->deleteLater();
            fail(QStringLiteral("a modal window did not come up"));
        }
    });
    timer->start();
}

template <class T>
void GuideScreens::onDialog(const char *what, const std::function<void(T *)> &act, QWidget *previous)
{
    onModal(
        [this, what, act](QWidget *w) {
            // When the window is of another type, it is closed so that its blocking exec returns
            // and the run goes on.
            if (auto *dialog = qobject_cast<T *>(w)) {
                act(dialog);
                return;
            }
            fail(QStringLiteral("%1 (got %2)").arg(QLatin1String(what), QLatin1String(w->metaObject()->className())));
            w->close();
        },
        previous);
}

// owner is the modal window that raises the box, so the box is told apart from it. It is nullptr
// when the main window, which is not modal, raises the box. When the box has no such button it is
// closed instead.
void GuideScreens::grabBox(const QString &name, QWidget *owner, QMessageBox::StandardButton button)
{
    onModal(
        [this, name, button](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box) {
                fail(QStringLiteral("expected a message box for %1, got %2").arg(name, w->objectName()));
                w->close();
                return;
            }
            say(QStringLiteral("  box: %1").arg(box->text()));
            grab(box, name);
            if (QAbstractButton *b = box->button(button))
                b->click();
            else
                box->close();
        },
        owner);
}

void GuideScreens::waitFor(const std::function<bool()> &done)
{
    // Handles events in 20 ms slices for up to 3 s. done is checked again after the loop, so an
    // answer that came in the last slice is not reported as missing.
    const QDeadlineTimer deadline(3000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!done())
        fail(QStringLiteral("no answer from the simulator"));
}

template <class T>
T *GuideScreens::control(QWidget *window, const QString &name, Qt::FindChildOptions options)
{
    // Matches by type and object name. A missing control is counted as a failure, and callers skip
    // acting on nullptr.
    T *found = window->findChild<T *>(name, options);
    if (!found)
        fail(QStringLiteral("%1 has no %2").arg(QLatin1String(window->metaObject()->className()), name));
    return found;
}

void GuideScreens::click(QWidget *window, const QString &name, Qt::FindChildOptions options)
{
    if (auto *button = control<QAbstractButton>(window, name, options))
        button->click();
}

void GuideScreens::type(QWidget *window, const QString &name, const QString &text)
{
    if (auto *edit = control<QLineEdit>(window, name))
        edit->setText(text);
}

// Fills prefix1 to prefix4, for example E_IP1 to E_IP4. parts.value(i) is empty for a missing
// octet, so "127.0.1" leaves the fourth edit empty.
void GuideScreens::typeAddress(QWidget *window, const QString &prefix, const QString &address)
{
    const QStringList parts = address.split(QLatin1Char('.'));
    for (int i = 0; i < 4; ++i)
        type(window, prefix + QString::number(i + 1), parts.value(i));
}

void GuideScreens::showPage(QWidget *window, const QString &tabs, const QString &page)
{
    auto *tabWidget = control<QTabWidget>(window, tabs);
    auto *pageWidget = control<QWidget>(window, page);
    // The page is shown only when both the tab widget and the page exist; each missing one has
    // already been reported.
    if (tabWidget && pageWidget)
        tabWidget->setCurrentWidget(pageWidget);
}

void GuideScreens::fillRow(QTableView *grid, int row, const QStringList &cells)
{
    if (!grid)
        return;
    // Cells start at column 1, past the "N" column. setData goes straight to the model with
    // EditRole and skips the cell editors.
    for (int c = 0; c < cells.size(); ++c)
        grid->model()->setData(grid->model()->index(row, c + 1), cells.at(c), Qt::EditRole);
}

// A left click (press and release) in the middle of a label.
void GuideScreens::clickLabel(QWidget *window, const QString &name)
{
    auto *label = control<QWidget>(window, name);
    if (!label)
        return;
    // The centre of the label in its own coordinates. The press and release go straight to the
    // label with sendEvent, since a label has no click() of its own.
    const QPointF at = QRectF(label->rect()).center();
    const QPointF global = label->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(label, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(label, &release);
}

void GuideScreens::clickMain(MainWindow &main, const char *name)
{
    // Only a button that is a direct child of the main window matches. A button of the same name
    // inside one of the dialogs the main window owns is not found.
    click(&main, QLatin1String(name), Qt::FindDirectChildrenOnly);
}

// --- the road ---

void GuideScreens::stepWithoutProject(MainWindow &main)
{
    // The main window is grabbed before any project exists. The box is armed with nullptr before
    // Btn_Prm_Gen, whose click raises the error.
    grab(&main, QStringLiteral("01-main-empty"));
    grabBox(QStringLiteral("02-error-no-project"), nullptr);
    clickMain(main, "Btn_Prm_Gen");
}

void GuideScreens::newAndOpenProject(MainWindow &main)
{
    // Each step arms onDialog before the main button that opens the dialog, because clickMain
    // blocks until that dialog closes.
    onDialog<NewProjectDialog>("New Configuration did not open", [this](NewProjectDialog *d) {
        type(d, QStringLiteral("E_New_Proj"), QStringLiteral("line3"));
        grab(d, QStringLiteral("03-new-configuration"));
        click(d, QStringLiteral("Btn_OK"));
    });
    clickMain(main, "Btn_New");
    // Runs after the New Configuration dialog has closed, so the main window now shows line3.
    grab(&main, QStringLiteral("04-main-line3"));

    onDialog<OpenProjectDialog>("Open Configuration did not open", [this](OpenProjectDialog *d) {
        grab(d, QStringLiteral("05-open-configuration"));
        click(d, QStringLiteral("Btn_OK"));
    });
    clickMain(main, "Btn_Open");
}

void GuideScreens::setCommunication(MainWindow &main)
{
    onDialog<CommunicationDialog>("Set Communication did not open", [this](CommunicationDialog *d) {
        typeAddress(d, QStringLiteral("E_IP"), QStringLiteral("127.0.0.1"));
        // Unused while GATEWAY is clear; loopback all the same.
        typeAddress(d, QStringLiteral("E_GAT"), QStringLiteral("127.0.0.254"));
        type(d, QStringLiteral("E_NB_IN_PROFINET"), QStringLiteral("2000"));  // a typing slip, refused below
        type(d, QStringLiteral("E_NB_OUT_PROFINET"), QStringLiteral("64"));
        click(d, QStringLiteral("CB_PROFINET_En_Modbus_Poll"));
        type(d, QStringLiteral("E_PROFINET_ModPolls_Address"), QStringLiteral("0"));
        // Armed with d as previous, because the box comes up over the Set Communication dialog.
        // The OK click below then returns with the dialog still open, and the corrected count is
        // typed.
        grabBox(QStringLiteral("07-set-communication-refused"), d);
        click(d, QStringLiteral("Btn_OK"));
        type(d, QStringLiteral("E_NB_IN_PROFINET"), QStringLiteral("32"));
        grab(d, QStringLiteral("06-set-communication"));
        click(d, QStringLiteral("Btn_OK"));
    });
    clickMain(main, "Btn_Prm_Gen");
}

void GuideScreens::setAccess(MainWindow &main)
{
    onDialog<AccessTableDialog>("Set Access did not open", [this](AccessTableDialog *d) {
        // The read grid is taken while its own tab is current.
        auto *readGrid = control<QTableView>(d, QStringLiteral("ACG_Modbus_Read"));
        // The write grid is made when its tab is first opened.
        showPage(d, QStringLiteral("PageControl1"), QStringLiteral("TS_Modbus_Write"));
        auto *writeGrid = control<QTableView>(d, QStringLiteral("ACG_Modbus_Write"));
        showPage(d, QStringLiteral("PageControl1"), QStringLiteral("TS_Modbus_Read"));
        // Enable, Slave ID, Type, Address, NPoint, Poll Time, Max Error,
        // Position, Start Bit, Swap, Swap Word, Mnemonic
        fillRow(readGrid, 0,
                {"Y", "1", "Holding Register", "0", "4", "100", "3", "60", "", "N", "N", "Temperatures zone 1-4"});
        fillRow(readGrid, 1,
                {"N", "2", "Coil Status", "16", "8", "500", "3", "8", "0", "N", "N", "Alarm coils (spare)"});
        // Enable, Slave ID, Type, Address, NPoint, Poll Time, On Change,
        // Max Error, Position, Start Bit, Swap, Swap Word, Force F16, Mnemonic
        fillRow(writeGrid, 0,
                {"Y", "1", "Holding Register", "100", "2", "1000", "Y", "3", "0", "", "N", "N", "N", "Set points"});
        // The box is armed before the first OK, which is refused. Afterwards the Position of row 0
        // (column 8) is set to 0, so its 4 registers fit, and that cell is made current for the
        // screenshot.
        grabBox(QStringLiteral("09-set-access-refused"), d);
        click(d, QStringLiteral("Btn_OK"));  // Position 60 + 4 registers leave the 64-byte area
        if (readGrid) {
            const QModelIndex position = readGrid->model()->index(0, 8);
            readGrid->model()->setData(position, QStringLiteral("0"), Qt::EditRole);
            readGrid->setCurrentIndex(position);
        }
        grab(d, QStringLiteral("08-set-access-read"));
        showPage(d, QStringLiteral("PageControl1"), QStringLiteral("TS_Modbus_Write"));
        grab(d, QStringLiteral("10-set-access-write"));
        click(d, QStringLiteral("Btn_OK"));
    });
    clickMain(main, "Btn_ModM_SetAccess");
}

void GuideScreens::processImage(MainWindow &main)
{
    onDialog<ProcessImageDialog>("Process Image did not open", [this](ProcessImageDialog *d) {
        grab(d, QStringLiteral("23-process-image"));
        click(d, QStringLiteral("Btn_Close"));
    });
    clickMain(main, "Btn_Process_Image");
}

// Test in Set Access: the first read request sent to a slave on the far
// end of a pseudo-terminal pair, which stands in for the serial cable.
void GuideScreens::probeResult(MainWindow &main)
{
#ifdef QX_SCREENS_MODBUS_SLAVE
    // Slave ID 1, matching row 0 of the read grid. The lambdas hold copies of the shared pointer,
    // so the slave stays alive as long as they do.
    auto slave = std::make_shared<PtyModbusSlave>(1);
    QString error;
    if (!slave->start(&error)) {
        fail(QStringLiteral("Modbus slave: %1").arg(error));
        return;
    }
    const quint16 temperatures[] = {215, 218, 0x00E1, 0xFFF6};  // 0.1 degree steps
    // Holding registers 0 to 3, the ones read by row 0 (Address 0, NPoint 4).
    for (int i = 0; i < 4; ++i)
        slave->setHoldingRegister(i, temperatures[i]);
    onDialog<AccessTableDialog>("Set Access did not open", [this, slave](AccessTableDialog *d) {
        if (auto *readGrid = control<QTableView>(d, QStringLiteral("ACG_Modbus_Read")))
            readGrid->setCurrentIndex(readGrid->model()->index(0, 2));
        // The Test window is armed with d as previous, before Btn_Test, because Set Access is
        // modal while the Test window opens.
        onDialog<RequestProbeDialog>(
            "the Test window did not open",
            [this, slave, d](RequestProbeDialog *probe) {
                if (auto *port = control<QComboBox>(probe, QStringLiteral("CB_Serial_Port")))
                    port->setEditText(slave->devicePath());
                // Shared between the connected slot and waitFor. The flag is set once
                // exchangeFinished is emitted.
                auto finished = std::make_shared<bool>(false);
                QObject::connect(probe, &RequestProbeDialog::exchangeFinished, probe, [finished] { *finished = true; });
                click(probe, QStringLiteral("Btn_Send"));
                waitFor([finished] { return *finished; });
                grab(probe, QStringLiteral("27-probe-result"));
                click(probe, QStringLiteral("Btn_Close"));
                // Closing Set Access with Cancel lets its blocking exec, and with it clickMain,
                // return.
                click(d, QStringLiteral("Btn_Cancel"));
            },
            d);
        click(d, QStringLiteral("Btn_Test"));
    });
    clickMain(main, "Btn_ModM_SetAccess");
#else
    Q_UNUSED(main);
    say(QStringLiteral("27-probe-result skipped: built without the tests' Modbus slave"));
#endif
}

void GuideScreens::saveProfinetFile(MainWindow &main, const QString &exportFolder)
{
    onDialog<GsdmlFileNameDialog>("PROFINET XML File Name did not open", [this, exportFolder](GsdmlFileNameDialog *d) {
        type(d, QStringLiteral("E_XML_User"), QStringLiteral("line3"));
        grab(d, QStringLiteral("11-profinet-file-name"));
        // AA_DontUseNativeDialogs makes this a QFileDialog widget that qobject_cast can find and
        // grab. It is awaited with d as previous, before the OK that opens it.
        onDialog<QFileDialog>(
            "the folder dialog did not open",
            [this, exportFolder, d](QFileDialog *files) {
                files->setDirectory(exportFolder);
                // Selects the file name the File Name dialog built from the typed name.
                files->selectFile(d->fileName());
                grab(files, QStringLiteral("12-profinet-save"));
                static_cast<QDialog *>(files)->accept();  // as the Save button does
            },
            d);
        click(d, QStringLiteral("Btn_OK"));
    });
    clickMain(main, "Btn_PROFINET_XML");
}

void GuideScreens::updateDevice(MainWindow &main)
{
    onDialog<UpdateDeviceDialog>("Update Device did not open", [this](UpdateDeviceDialog *d) {
        typeAddress(d, QStringLiteral("E_IP"), QStringLiteral("127.0.0.1"));
        // The ping is answered by the AnsweringEcho and QuickClock that run() gives this dialog,
        // so it ends at once.
        click(d, QStringLiteral("Btn_Ping"));
        grab(d, QStringLiteral("13-update-device-ping"));
        click(d, QStringLiteral("Btn_Next"));
        updateSummaryAndLog(d);
        d->reject();
    });
    clickMain(main, "Btn_CreateBin");
}

// The second stage with its summary, a run of the stand-in updater, the
// summary naming a firmware image that is not in MASTER, and the log.
void GuideScreens::updateSummaryAndLog(UpdateDeviceDialog *d)
{
    auto *summary = control<UpdateSummaryPanel>(d, QStringLiteral("P_Summary"));
    // Exactly two firmware entries are expected. Otherwise updateDevice still closes the dialog.
    if (!summary || summary->summary().firmware.size() != 2) {
        fail(QStringLiteral("Update Device shows no summary of the firmware"));
        return;
    }
    const QList<UpdateFile> images = summary->summary().firmware;
    // A file is written at each path the summary names, so it finds them all. refresh clicks the
    // box twice, which leaves it as it was but makes the summary look again.
    for (const UpdateFile &image : images)
        writeFile(image.path, "stand-in firmware image");
    const auto refresh = [this, d] {  // the summary looks again when a box changes
        click(d, QStringLiteral("CB_Read_Firm"));
        click(d, QStringLiteral("CB_Read_Firm"));
    };
    refresh();
    grab(d, QStringLiteral("14-update-device-options"));

    click(d, QStringLiteral("Btn_Update"));  // writes the job, runs the stand-in updater
    const QDeadlineTimer deadline(10000);
    while (d->updaterBusy() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (d->updaterBusy())
        fail(QStringLiteral("the stand-in updater did not end"));

    // With the last image removed, the summary names one firmware image that is not there.
    QFile::remove(images.last().path);
    refresh();
    grab(d, QStringLiteral("24-update-summary"));

    click(d, QStringLiteral("Btn_Log"));
    // The log window is looked up as a child of the dialog right after the click, without
    // onModal's polling.
    if (auto *log = d->findChild<UpdateLogDialog *>()) {
        grab(log, QStringLiteral("25-update-log"));
        click(log, QStringLiteral("Btn_Close"));
    } else {
        fail(QStringLiteral("the update log did not open"));
    }
}

void GuideScreens::advanceFunctions(OptionsDialog *options)
{
    onDialog<AdvancedFunctionsDialog>(
        "Advance Functions did not open",
        [this](AdvancedFunctionsDialog *d) {
            auto *statusGrid = control<QTableView>(d, QStringLiteral("ACG"));
            auto *errorsGrid = control<QTableView>(d, QStringLiteral("ACG2"));
            // PollGridModel gives cell(), which waitFor uses to see a reply arrive. Both grids are
            // needed, or the dialog is closed.
            auto *statusModel = statusGrid ? qobject_cast<PollGridModel *>(statusGrid->model()) : nullptr;
            auto *errorsModel = errorsGrid ? qobject_cast<PollGridModel *>(errorsGrid->model()) : nullptr;
            if (!statusModel || !errorsModel) {
                fail(QStringLiteral("Advance Functions has no poll grids"));
                d->reject();
                return;
            }
            // Only the address is typed. The port was set in run() to the simulator's free port.
            type(d, QStringLiteral("E_IP_Address"), QStringLiteral("127.0.0.2"));
            click(d, QStringLiteral("Btn_Read_Status"));
            // The status column of the first row stays empty until the simulator's reply has been
            // shown.
            waitFor([statusModel] {
                return !statusModel->cell(0, AdvancedFunctionsDialog::ReadStatusColumn).isEmpty();
            });
            grab(d, QStringLiteral("18-advance-functions-status"));
            showPage(d, QStringLiteral("PageControl1"), QStringLiteral("TS_B2"));
            click(d, QStringLiteral("Btn_Read_Errors"));
            waitFor([errorsModel] {
                return !errorsModel->cell(0, AdvancedFunctionsDialog::ReadErrorsColumn).isEmpty();
            });
            grab(d, QStringLiteral("19-advance-functions-errors"));
            advancedDatagrams(d);
            click(d, QStringLiteral("Btn_Exit"));
        },
        options);
    // Armed with the Options dialog as previous, because Options is modal while Advance Functions
    // opens. The click blocks until Advance Functions exits.
    click(options, QStringLiteral("Btn_Advance_Functions"));
}

// The datagram pane after the two reads, with auto-refresh ticked (the
// screenshot is taken before its first beat).
void GuideScreens::advancedDatagrams(AdvancedFunctionsDialog *dialog)
{
    click(dialog, QStringLiteral("Btn_Datagrams"));
    auto *pane = control<QWidget>(dialog, QStringLiteral("Panel_Datagrams"));
    auto *refresh = control<QCheckBox>(dialog, QStringLiteral("CB_Auto_Refresh"));
    if (!pane || !refresh) {
        fail(QStringLiteral("Advance Functions has no datagram pane"));
        return;
    }
    // A missing spin box is reported, but the pane is still grabbed.
    if (auto *seconds = control<QSpinBox>(dialog, QStringLiteral("SE_Refresh_Seconds")))
        seconds->setValue(10);
    refresh->setChecked(true);
    settle();
    grab(dialog, QStringLiteral("26-advanced-datagrams"));
    // The box is unticked and the pane closed again, so the dialog is left as it was found before
    // Btn_Exit.
    refresh->setChecked(false);
    click(dialog, QStringLiteral("Btn_Datagrams"));
}

void GuideScreens::options(MainWindow &main)
{
    onDialog<OptionsDialog>("Software Options did not open", [this](OptionsDialog *d) {
        grab(d, QStringLiteral("15-options-language"));
        showPage(d, QStringLiteral("PC_Options"), QStringLiteral("TS_Con_Options"));
        grab(d, QStringLiteral("16-options-connection"));
        showPage(d, QStringLiteral("PC_Options"), QStringLiteral("TS_AdvanceFunctions"));
        grab(d, QStringLiteral("17-options-advanced"));
        // Returns only after Advance Functions has closed, so the Options dialog is current again
        // for the language step.
        advanceFunctions(d);

        showPage(d, QStringLiteral("PC_Options"), QStringLiteral("TS_Language"));
        // The question box comes when L_L2 is clicked. Yes confirms the change, and after OK the
        // main window is grabbed in Italian.
        grabBox(QStringLiteral("20-language-question"), d, QMessageBox::Yes);
        clickLabel(d, QStringLiteral("L_L2"));  // Italiano, the second file in the list
        click(d, QStringLiteral("Btn_OK"));
    });
    clickMain(main, "Btn_Opz");
    grab(&main, QStringLiteral("21-main-italiano"));
}

void GuideScreens::about(MainWindow &main)
{
    onDialog<AboutDialog>("About did not open", [this](AboutDialog *d) {
        grab(d, QStringLiteral("22-about"));
        click(d, QStringLiteral("Btn_OK"));
    });
    clickMain(main, "Btn_Info");
}

void GuideScreens::listFiles(const QString &folder) const
{
    // Walks subfolders too. Paths are made relative and sorted, so the listing is in a stable
    // order.
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    for (const QString &f : files)
        say(QStringLiteral("  %1 (%2 bytes)").arg(f).arg(QFileInfo(folder + QLatin1Char('/') + f).size()));
}

bool GuideScreens::run()
{
    if (!QDir().mkpath(m_outDir)) {
        fail(QStringLiteral("cannot make %1").arg(m_outDir));
        return false;
    }
    QTemporaryDir root;
    if (!root.isValid()) {
        fail(QStringLiteral("no temporary folder"));
        return false;
    }
    // Setting QX_SCREENS_KEEP to any non-empty value keeps the temporary folder, whose path is
    // printed at the end.
    root.setAutoRemove(qEnvironmentVariableIsEmpty("QX_SCREENS_KEEP"));
    const QString programFolder = root.filePath(QStringLiteral("QX7240"));
    const QString exportFolder = root.filePath(QStringLiteral("export"));
    QDir().mkpath(programFolder);
    QDir().mkpath(exportFolder);
    if (!prepareLanguages(programFolder) || !prepareUpdater(programFolder))
        return false;

    // The converter simulator, on a free port of 127.0.0.2.
    SimulatorServer simulator;
    QString error;
    // Port 0 takes a free port, which setDevicePort below hands to the Advance Functions dialog.
    if (!simulator.start(QHostAddress(QStringLiteral("127.0.0.2")), 0, &error)) {
        fail(QStringLiteral("simulator: %1").arg(error));
        return false;
    }
    // Sets simulator values so the status and error grids have differing rows to show.
    simulator.converter().setPollDisabled(2, true);
    simulator.converter().setErrorCount(1, 0);
    simulator.converter().setErrorCount(3, 2);

    // What main() hands the windows, on the temporary program folder. The
    // message boxes are real ones: they are grabbed too.
    Session session{Workspace(programFolder)};
    MessageService messages(&session.texts());
    Pictures pictures;
    LinkOpener links;
    QtNetworkServices network;
    // Any link the windows try to open is refused and counted as a failure, so nothing is opened
    // outside the run.
    links.setHandler([this](const QString &target) {
        fail(QStringLiteral("a link would have been opened: %1").arg(target));
        return false;
    });

    // Declared before main, so they are destroyed after the main window, whose Update Device
    // dialog holds pointers to them.
    AnsweringEcho echo;
    QuickClock clock;

    MainWindow main(WindowContext(session, messages, pictures, links, network));
    // The dialogs are made up front, so the two below can be found and set up before any of them
    // is shown.
    main.createDialogs();
    auto *updateDialog = main.findChild<UpdateDeviceDialog *>();
    auto *advancedDialog = main.findChild<AdvancedFunctionsDialog *>();
    if (!updateDialog || !advancedDialog) {
        fail(QStringLiteral("the main window made no Update Device or Advance Functions dialog"));
        return false;
    }
    updateDialog->setPingServices(&echo, &clock);
    // Local port 0 takes a free port; the device port is the simulator's.
    advancedDialog->setLocalPort(0);
    advancedDialog->setDevicePort(simulator.port());
    main.move(40, 40);
    main.show();
    settle(400);

    // The order matters: each step leaves the state the next one needs. line3 is created and
    // opened before it is set up, and the device update and the options follow the set-up steps.
    stepWithoutProject(main);
    newAndOpenProject(main);
    setCommunication(main);
    setAccess(main);
    processImage(main);
    probeResult(main);
    saveProfinetFile(main, exportFolder);
    updateDevice(main);
    options(main);
    about(main);
    main.close();

    say(QStringLiteral("program folder: %1").arg(programFolder));
    listFiles(programFolder);
    say(QStringLiteral("export folder:"));
    listFiles(exportFolder);
    // Prints the settings file as the run left it, after the program and export files.
    QFile settings(session.workspace().settingsFile());
    if (settings.open(QIODevice::ReadOnly))
        say(QStringLiteral("Velcaro.xml: %1").arg(QString::fromUtf8(settings.readAll())));
    return m_failures == 0;
}

}  // namespace

int main(int argc, char *argv[])
{
    // Must be set before QApplication is created, so that file dialogs are QFileDialog widgets
    // that can be found and grabbed.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QX7240"));
    UiFont::install();
    // Without an argument the screenshots go to "docs" under the current folder; the path is made
    // absolute.
    const QString outDir = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs")).absolutePath();
    GuideScreens screens(outDir);
    return screens.run() ? 0 : 1;
}
