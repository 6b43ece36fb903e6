// docs_screens: takes the user guide's screenshots. It starts the real main
// window on a temporary program folder and walks one configuration ("line3")
// through every step, grabbing each window into OUT_DIR/NN-name.png.
// Run it on a real X display (xvfb-run), not the offscreen platform, so that
// fonts and frames are the ones a user sees. Nothing leaves the machine: the
// device address is 127.0.0.1, the ping answer is simulated and the Advance
// Functions page talks to an in-process simulator on 127.0.0.2.

#include "access/ui/AccessGridModel.h"
#include "access/ui/AccessTableDialog.h"
#include "advanced/ConverterSimulator.h"
#include "advanced/ui/PollGridModel.h"
#include "advanced/SimulatorServer.h"
#include "advanced/ui/AdvancedFunctionsDialog.h"
#include "shell/AboutDialog.h"
#include "foundation/UComon.h"
#include "shell/NewProjectDialog.h"
#include "shell/OpenProjectDialog.h"
#include "shell/OptionsDialog.h"
#include "shell/MainWindow.h"
#include "comm/ui/CommunicationDialog.h"
#include "gsdml/ui/GsdmlFileNameDialog.h"
#include "widgets/FlatButton.h"
#include "platform/IcmpEcho.h"
#include "widgets/UiFont.h"
#include "update/PingCheck.h"
#include "update/ui/UpdateDeviceDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

QString g_outDir;
int g_failures = 0;

void Say(const QString &line)
{
    std::fprintf(stdout, "%s\n", qPrintable(line));
    std::fflush(stdout);
}

void Fail(const QString &what)
{
    ++g_failures;
    std::fprintf(stderr, "docs_screens: %s\n", qPrintable(what));
}

// Lets the window system and Qt finish layout and painting.
void Settle(int ms = 150)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void Grab(QWidget *w, const QString &name)
{
    Settle();
    const QString path = g_outDir + QLatin1Char('/') + name + QStringLiteral(".png");
    if (!w->grab().save(path, "PNG"))
        Fail(QStringLiteral("cannot write %1").arg(path));
    else
        Say(QStringLiteral("%1  %2x%3").arg(path).arg(w->width()).arg(w->height()));
}

// Runs act on the next modal window other than previous, once it is shown;
// gives up after five seconds so that a missing window cannot hang the run.
void onModal(const std::function<void(QWidget *)> &act, QWidget *previous = nullptr)
{
    auto *timer = new QTimer;
    auto *clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, act, previous] {
        QWidget *w = QApplication::activeModalWidget();
        if (w && w != previous && w->isVisible()) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            Settle();
            act(w);
        } else if (clock->elapsed() > 5000) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            Fail(QStringLiteral("a modal window did not come up"));
        }
    });
    timer->start();
}

// Grabs the message box that the next action raises, then presses button.
void grabBox(const QString &name, QWidget *owner, QMessageBox::StandardButton button = QMessageBox::Ok)
{
    onModal(
        [name, button](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box) {
                Fail(QStringLiteral("expected a message box for %1, got %2").arg(name, w->objectName()));
                w->close();
                return;
            }
            Say(QStringLiteral("  box: %1").arg(box->text()));
            Grab(box, name);
            if (QAbstractButton *b = box->button(button))
                b->click();
            else
                box->close();
        },
        owner);
}

void setCell(QTableView *grid, int row, int column, const QString &text)
{
    grid->model()->setData(grid->model()->index(row, column), text, Qt::EditRole);
}

// Fills one row of an access grid: texts in column order after "N".
void setRow(QTableView *grid, int row, const QStringList &cells)
{
    for (int c = 0; c < cells.size(); ++c)
        setCell(grid, row, c + 1, cells.at(c));
}

// A flag picture, drawn: vertical or horizontal bands, or a cross.
void writeFlag(const QString &path, const QList<QColor> &bands, bool vertical, const QColor &cross = {})
{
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
    image.save(path, "BMP");
}

void writeTextFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        Fail(QStringLiteral("cannot write %1").arg(path));
}

// Two language files as a user would drop them into LANGUAGE/.
void prepareLanguages(const QString &programFolder)
{
    const QString folder = programFolder + QStringLiteral("/LANGUAGE");
    QDir().mkpath(folder);
    writeTextFile(folder + QStringLiteral("/English.lng"),
                    "/#/ English: the built-in texts; rows not listed keep them\r\n"
                    "STR0 = Begin\r\n");
    writeTextFile(folder + QStringLiteral("/Italiano.lng"),
                    QStringLiteral("/#/ Italiano - testi dell'interfaccia\r\n"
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
                        .toUtf8());
    writeFlag(folder + QStringLiteral("/English.bmp"), {Qt::white}, true, QColor(200, 16, 46));
    writeFlag(folder + QStringLiteral("/Italiano.bmp"), {QColor(0, 146, 70), Qt::white, QColor(206, 43, 55)},
               true);
}

// The ping answer of a converter that is there: an echo with data at once.
class AnsweringEcho : public IcmpEcho {
public:
    int Echo(const QString &, std::chrono::milliseconds) override { return 20 + 8 + SystemIcmpEcho::PayloadSize; }
};

class QuickClock : public PingClock {
public:
    qint64 nowMs() override { return m_now; }
    void pauseMs(int ms) override
    {
        m_now += ms;
        QCoreApplication::processEvents();
    }

private:
    qint64 m_now = 0;
};

// The window w as a T; when it is another window, says so and closes it.
template <class T>
T *Expect(QWidget *w, const char *what)
{
    auto *d = qobject_cast<T *>(w);
    if (!d) {
        Fail(QStringLiteral("%1 (got %2)").arg(QLatin1String(what), w->metaObject()->className()));
        w->close();
    }
    return d;
}

// Runs act on the next modal window when it is a T.
template <class T>
void onDialog(const char *what, const std::function<void(T *)> &act, QWidget *previous = nullptr)
{
    onModal(
        [what, act](QWidget *w) {
            if (T *d = Expect<T>(w, what))
                act(d);
        },
        previous);
}

void typeAddress(QLineEdit *const (&boxes)[4], const QString &address)
{
    const QStringList parts = address.split(QLatin1Char('.'));
    for (int i = 0; i < 4; ++i)
        boxes[i]->setText(parts.value(i));
}

void Click(QAbstractButton *b)
{
    b->click();
}

// --- the road ---

void stepWithoutProject(MainWindow &main)
{
    Grab(&main, QStringLiteral("01-main-empty"));
    grabBox(QStringLiteral("02-error-no-project"), nullptr);
    main.Btn_SNMP_MIB_Click(main.Btn_Prm_Gen);
}

void Step_1(MainWindow &main)
{
    onDialog<NewProjectDialog>("New Configuration did not open", [](NewProjectDialog *d) {
        d->E_New_Proj->setText(QStringLiteral("line3"));
        Grab(d, QStringLiteral("03-new-configuration"));
        Click(d->Btn_OK);
    });
    main.Btn_SNMP_MIB_Click(main.Btn_New);
    Grab(&main, QStringLiteral("04-main-line3"));

    onDialog<OpenProjectDialog>("Open Configuration did not open", [](OpenProjectDialog *d) {
        Grab(d, QStringLiteral("05-open-configuration"));
        Click(d->Btn_OK);
    });
    main.Btn_SNMP_MIB_Click(main.Btn_Open);
}

void Step_2(MainWindow &main)
{
    onDialog<CommunicationDialog>("Set Communication did not open", [](CommunicationDialog *d) {
        typeAddress({d->E_IP1, d->E_IP2, d->E_IP3, d->E_IP4}, QStringLiteral("127.0.0.1"));
        // Unused while GATEWAY is clear; loopback all the same.
        typeAddress({d->E_GAT1, d->E_GAT2, d->E_GAT3, d->E_GAT4}, QStringLiteral("127.0.0.254"));
        d->E_NB_IN_PROFINET->setText(QStringLiteral("2000"));  // a typing slip, refused below
        d->E_NB_OUT_PROFINET->setText(QStringLiteral("64"));
        d->CB_PROFINET_En_Modbus_Poll->click();
        d->E_PROFINET_ModPolls_Address->setText(QStringLiteral("0"));
        grabBox(QStringLiteral("07-set-communication-refused"), d);
        Click(d->Btn_OK);
        d->E_NB_IN_PROFINET->setText(QStringLiteral("32"));
        Grab(d, QStringLiteral("06-set-communication"));
        Click(d->Btn_OK);
    });
    main.Btn_SNMP_MIB_Click(main.Btn_Prm_Gen);
}

void Step_3(MainWindow &main)
{
    onDialog<AccessTableDialog>("Set Access did not open", [](AccessTableDialog *d) {
        // Enable, Slave ID, Type, Address, NPoint, Poll Time, Max Error,
        // Position, Start Bit, Swap, Swap Word, Mnemonic
        setRow(d->ACG_Modbus_Read, 0,
                {"Y", "1", "Holding Register", "0", "4", "100", "3", "60", "", "N", "N", "Temperatures zone 1-4"});
        setRow(d->ACG_Modbus_Read, 1,
                {"N", "2", "Coil Status", "16", "8", "500", "3", "8", "0", "N", "N", "Alarm coils (spare)"});
        // Enable, Slave ID, Type, Address, NPoint, Poll Time, On Change,
        // Max Error, Position, Start Bit, Swap, Swap Word, Force F16, Mnemonic
        setRow(d->ACG_Modbus_Write, 0,
                {"Y", "1", "Holding Register", "100", "2", "1000", "Y", "3", "0", "", "N", "N", "N", "Set points"});
        grabBox(QStringLiteral("09-set-access-refused"), d);
        Click(d->Btn_OK);  // Position 60 + 4 registers leave the 64-byte area
        setCell(d->ACG_Modbus_Read, 0, 8, QStringLiteral("0"));
        d->ACG_Modbus_Read->setCurrentIndex(d->ACG_Modbus_Read->model()->index(0, 8));
        Grab(d, QStringLiteral("08-set-access-read"));
        d->PageControl1->setCurrentWidget(d->TS_Modbus_Write);
        Grab(d, QStringLiteral("10-set-access-write"));
        Click(d->Btn_OK);
    });
    main.Btn_SNMP_MIB_Click(main.Btn_ModM_SetAccess);
}

void Step_4(MainWindow &main, const QString &exportFolder)
{
    onDialog<GsdmlFileNameDialog>("PROFINET XML File Name did not open", [exportFolder](GsdmlFileNameDialog *d) {
        d->E_XML_User->setText(QStringLiteral("line3"));
        Grab(d, QStringLiteral("11-profinet-file-name"));
        onDialog<QFileDialog>(
            "the folder dialog did not open",
            [exportFolder, d](QFileDialog *files) {
                files->setDirectory(exportFolder);
                files->selectFile(d->nameFileXml);
                Grab(files, QStringLiteral("12-profinet-save"));
                static_cast<QDialog *>(files)->accept();  // as the Save button does
            },
            d);
        Click(d->Btn_OK);
    });
    main.Btn_SNMP_MIB_Click(main.Btn_PROFINET_XML);
}

void Step_5(MainWindow &main)
{
    onDialog<UpdateDeviceDialog>("Update Device did not open", [](UpdateDeviceDialog *d) {
        typeAddress({d->E_IP1, d->E_IP2, d->E_IP3, d->E_IP4}, QStringLiteral("127.0.0.1"));
        Click(d->Btn_Ping);
        Grab(d, QStringLiteral("13-update-device-ping"));
        Click(d->Btn_Next);
        Grab(d, QStringLiteral("14-update-device-options"));
        Click(d->Btn_Update);  // writes the job, runs the stand-in updater
        d->reject();
    });
    main.Btn_SNMP_MIB_Click(main.Btn_CreateBin);
}

void waitFor(const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!done())
        Fail(QStringLiteral("no answer from the simulator"));
}

void advanceFunctions(OptionsDialog *options)
{
    onDialog<AdvancedFunctionsDialog>(
        "Advance Functions did not open",
        [](AdvancedFunctionsDialog *d) {
            d->E_IP_Address->setText(QStringLiteral("127.0.0.2"));
            Click(d->Btn_Read_Status);
            waitFor([d] { return !d->ACG_Model->Cell(0, AdvancedFunctionsDialog::ACG_Read_Status).isEmpty(); });
            Grab(d, QStringLiteral("18-advance-functions-status"));
            d->PageControl1->setCurrentWidget(d->TS_B2);
            Click(d->Btn_Read_Errors);
            waitFor([d] { return !d->ACG2_Model->Cell(0, AdvancedFunctionsDialog::ACG2_Read_Errors).isEmpty(); });
            Grab(d, QStringLiteral("19-advance-functions-errors"));
            Click(d->Btn_Exit);
        },
        options);
    Click(options->Btn_Advance_Functions);
}

void Options(MainWindow &main)
{
    onDialog<OptionsDialog>("Software Options did not open", [](OptionsDialog *d) {
        Grab(d, QStringLiteral("15-options-language"));
        d->PC_Options->setCurrentWidget(d->TS_Con_Options);
        Grab(d, QStringLiteral("16-options-connection"));
        d->PC_Options->setCurrentWidget(d->TS_AdvanceFunctions);
        Grab(d, QStringLiteral("17-options-advanced"));
        advanceFunctions(d);

        d->PC_Options->setCurrentWidget(d->TS_Language);
        grabBox(QStringLiteral("20-language-question"), d, QMessageBox::Yes);
        d->LangClick(2);  // Italiano, the second file in the list
        Click(d->Btn_OK);
    });
    main.Btn_SNMP_MIB_Click(main.Btn_Opz);
    Grab(&main, QStringLiteral("21-main-italiano"));
}

void About(MainWindow &main)
{
    onDialog<AboutDialog>("About did not open", [](AboutDialog *d) {
        Grab(d, QStringLiteral("22-about"));
        Click(d->LbButton1);
    });
    main.Btn_SNMP_MIB_Click(main.Btn_Info);
}

void listFiles(const QString &folder)
{
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    for (const QString &f : files)
        Say(QStringLiteral("  %1 (%2 bytes)").arg(f).arg(QFileInfo(folder + QLatin1Char('/') + f).size()));
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QX7240"));
    UiFont::Install();
    g_outDir = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs")).absolutePath();
    QDir().mkpath(g_outDir);

    QTemporaryDir root;
    if (!root.isValid()) {
        Fail(QStringLiteral("no temporary folder"));
        return 1;
    }
    root.setAutoRemove(qEnvironmentVariableIsEmpty("QX_SCREENS_KEEP"));
    const QString programFolder = root.filePath(QStringLiteral("QX7240"));
    const QString exportFolder = root.filePath(QStringLiteral("export"));
    QDir().mkpath(programFolder);
    QDir().mkpath(exportFolder);
    prepareLanguages(programFolder);
    // A stand-in updater: the real one is a separate program.
    const QString updater = programFolder + QStringLiteral("/Ethernet_Update.exe");
    writeTextFile(updater, "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(updater, QFile::permissions(updater) | QFileDevice::ExeOwner);

    // The converter simulator, on a free port of 127.0.0.2.
    SimulatorServer simulator;
    QString error;
    if (!simulator.Start(QHostAddress(QStringLiteral("127.0.0.2")), 0, &error)) {
        Fail(QStringLiteral("simulator: %1").arg(error));
        return 1;
    }
    simulator.State().setPollDisabled(2, true);
    simulator.State().setErrorCount(1, 0);
    simulator.State().setErrorCount(3, 2);

    MainWindow main(programFolder);
    main.createDialogs();
    AnsweringEcho echo;
    QuickClock clock;
    main.FBootTCP->setPingServices(&echo, &clock);
    main.FAdvanceFunctions->Link().setLocalPort(0);
    main.FAdvanceFunctions->Link().setDevicePort(simulator.Port());
    main.move(40, 40);
    main.show();
    Settle(400);

    stepWithoutProject(main);
    Step_1(main);
    Step_2(main);
    Step_3(main);
    Step_4(main, exportFolder);
    Step_5(main);
    Options(main);
    About(main);
    main.close();

    Say(QStringLiteral("program folder: %1").arg(programFolder));
    listFiles(programFolder);
    Say(QStringLiteral("export folder:"));
    listFiles(exportFolder);
    QFile settings(programFolder + QStringLiteral("/Velcaro.xml"));
    if (settings.open(QIODevice::ReadOnly))
        Say(QStringLiteral("Velcaro.xml: %1").arg(QString::fromUtf8(settings.readAll())));
    return g_failures == 0 ? 0 : 1;
}
