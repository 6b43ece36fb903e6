// The main window's GSDML and Update Device steps: the file written, and
// the compile that comes before the update dialog.

#include "image/ProjectFixture.h"
#include "TestContext.h"

#include "shell/MainWindow.h"
#include "gsdml/ui/GsdmlFileNameDialog.h"
#include "widgets/FlatButton.h"
#include "widgets/MessageService.h"
#include "update/ui/UpdateDeviceDialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Runs action on the next modal dialog once it is open, then closes it;
// *seen tells which dialog that was.
void onNextModal(QWidget **seen, const std::function<void(QWidget *)> &action = {})
{
    // A zero timer fires once the click has entered the modal dialog's event loop, so the dialog
    // is by then the active modal widget; if none opened, *seen becomes null.
    QTimer::singleShot(0, [seen, action] {
        QWidget *modal = QApplication::activeModalWidget();
        *seen = modal;
        if (!modal)
            return;
        if (action)
            action(modal);
        // Closes the dialog unless the action already did; the cast assumes that the modal widget
        // is a QDialog.
        if (modal->isVisible())
            static_cast<QDialog *>(modal)->reject();
    });
}

}  // namespace

class TstSteps : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void updateDeviceCompilesFirst();
    void updateDeviceStopsOnFault_data();
    void updateDeviceStopsOnFault();
    void profinetXmlWritesNamedFile();

private:
    // The project lives under the temporary program folder, which is removed together with the
    // test object.
    QString projectFolder() const { return m_program.path() + QStringLiteral("/PROJECTS/line3"); }
    void writeProjectFile(const QString &name, const QString &text) const;
    QByteArray bank(const char *name) const;

    FlatButton *button(const char *name) const { return m_window->findChild<FlatButton *>(QLatin1String(name)); }

    QTemporaryDir m_program;
    std::unique_ptr<TestContext> m_context;
    std::unique_ptr<MainWindow> m_window;
};

void TstSteps::initTestCase()
{
}

void TstSteps::init()
{
    QDir(projectFolder()).removeRecursively();
    // Each test starts from an empty project folder that has only a bin subfolder.
    QVERIFY(QDir().mkpath(projectFolder() + QStringLiteral("/bin")));
    QFile settings(m_program.path() + QStringLiteral("/Velcaro.xml"));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    // The settings name line3 as the last project, so the session opens it when the context is
    // built.
    settings.write("<Conf_Settings><lastproj><projectname>line3</projectname></lastproj></Conf_Settings>");
    settings.close();
    m_context = std::make_unique<TestContext>(m_program.path());
    m_window = std::make_unique<MainWindow>(m_context->context());
    m_window->createDialogs();
    // Both checks confirm that the context opened the project this folder holds.
    QVERIFY(m_context->session.hasProject());
    QCOMPARE(m_context->session.project()->folder(), projectFolder());
}

void TstSteps::cleanup()
{
    // The window is built from the context, so it is destroyed first.
    m_window.reset();
    m_context.reset();
}

void TstSteps::writeProjectFile(const QString &name, const QString &text) const
{
    QFile file(projectFolder() + QLatin1Char('/') + name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

QByteArray TstSteps::bank(const char *name) const
{
    return fileBytes(projectFolder() + QStringLiteral("/bin/") + QLatin1String(name));
}

void TstSteps::updateDeviceCompilesFirst()
{
    // Two reads should give 64 bytes of records.
    writeProjectFile(QStringLiteral("ModbusM_SetAccess.xml"), accessDocument({readRequestRow(), readRequestRow()}, {}));
    QWidget *seen = nullptr;
    QByteArray bank2WhenShown;
    // The banks are read while the dialog is open, which proves that compiling and writing come
    // before it.
    onNextModal(&seen, [&](QWidget *) { bank2WhenShown = bank("bank2.bin"); });
    QTest::mouseClick(button("Btn_CreateBin"), Qt::LeftButton);
    QCOMPARE(seen, static_cast<QWidget *>(m_window->findChild<UpdateDeviceDialog *>()));
    QCOMPARE(bank2WhenShown.size(), 64);
    QCOMPARE(bank("bank.bin").size(), 2048 + 64);
    QCOMPARE(bank("bank1.bin").size(), 2048);
    // A successful compile shows no message box.
    QVERIFY(m_context->messages.takeRecords().isEmpty());
}

// A fault of the project or of the bin folder: an error box naming the file
// and the fault; the update dialog stays closed and the banks unchanged.
void TstSteps::updateDeviceStopsOnFault_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("named");
    QTest::newRow("malformed ParGen.xml") << QStringLiteral("pargen") << QStringLiteral("/ParGen.xml: ");
    QTest::newRow("unconvertible attribute") << QStringLiteral("access")
                                             << QStringLiteral("the attribute PollTime \"1s\" is not an integer");
    QTest::newRow("bank cannot be written") << QStringLiteral("bank") << QStringLiteral("/bin/bank2.bin: cannot be written");
}

void TstSteps::updateDeviceStopsOnFault()
{
    QFETCH(QString, fault);
    QFETCH(QString, named);
    // "old" contents make any write to these two banks visible afterwards.
    for (const char *name : {"bank.bin", "bank1.bin"}) {
        QFile f(projectFolder() + QStringLiteral("/bin/") + QLatin1String(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    if (fault == QLatin1String("pargen"))
        writeProjectFile(QStringLiteral("ParGen.xml"), QStringLiteral("<Par_Gen><PROFINET_IP1>1</Par_Gen>"));
    else if (fault == QLatin1String("access"))
        writeProjectFile(QStringLiteral("ModbusM_SetAccess.xml"), accessDocument({readRequestRow({{"PollTime", "1s"}})}, {}));
    else
        QVERIFY(QDir().mkdir(projectFolder() + QStringLiteral("/bin/bank2.bin")));
    QWidget *seen = nullptr;
    onNextModal(&seen);
    QTest::mouseClick(button("Btn_CreateBin"), Qt::LeftButton);
    // Lets the timer run even when no dialog opened, so seen really stays null.
    QCoreApplication::processEvents();
    QCOMPARE(seen, nullptr);
    const QList<MessageService::Record> records = m_context->messages.takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().icon, MessageService::Icon::Error);
    QVERIFY2(records.first().text.contains(named), qPrintable(records.first().text));
    // Even when only bank2.bin cannot be written, bank.bin and bank1.bin keep "old".
    QCOMPARE(bank("bank.bin"), QByteArray("old"));
    QCOMPARE(bank("bank1.bin"), QByteArray("old"));
}

void TstSteps::profinetXmlWritesNamedFile()
{
    writeProjectFile(QStringLiteral("ParGen.xml"), parGenDocument({{"PROFINET_NAME_STA", "plc-gw"}}));
    const QString folder = m_program.path() + QStringLiteral("/gsd");
    QVERIFY(QDir().mkpath(folder));
    // A name is queued for any save prompt, yet the file written takes its name from the dialog
    // instead, and the queued name is never created.
    m_context->messages.queueSaveFileName(folder + QStringLiteral("/whatever.xml"));
    GsdmlFileNameDialog *dialog = m_window->findChild<GsdmlFileNameDialog *>();
    QVERIFY(dialog);
    // A fixed start date keeps the expected file name stable.
    dialog->setStartDate(QDate(2024, 3, 5));
    QWidget *seen = nullptr;
    onNextModal(&seen, [dialog](QWidget *) {
        auto *userPart = dialog->findChild<QLineEdit *>(QStringLiteral("E_XML_User"));
        userPart->clear();
        QTest::keyClicks(userPart, QStringLiteral("line3"));
        // Replaces the user part of the name with line3 and accepts the dialog.
        QTest::mouseClick(dialog->findChild<FlatButton *>(QStringLiteral("Btn_OK")), Qt::LeftButton);
    });
    QTest::mouseClick(button("Btn_PROFINET_XML"), Qt::LeftButton);
    QCOMPARE(seen, static_cast<QWidget *>(dialog));
    const QByteArray written = fileBytes(folder + QStringLiteral("/GSDML-V2.31-Norvane-QD7240_line3-20240305.xml"));
    // The station name from ParGen.xml appears in the written file.
    QVERIFY(written.contains("DNS_CompatibleName=\"plc-gw\""));
    QVERIFY(!QFile::exists(folder + QStringLiteral("/whatever.xml")));
}

QTEST_MAIN(TstSteps)
#include "tst_steps.moc"
