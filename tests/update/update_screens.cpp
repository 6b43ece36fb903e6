// Shows the Update Device dialog in both stages and saves a picture of the
// screen after each: update_screens <folder>. For a look under Xvfb; the
// ping goes to 127.0.0.1.
#include "TestContext.h"

#include "comm/ParGenFile.h"
#include "update/ui/UpdateDeviceDialog.h"
#include "widgets/UiFont.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

bool saveScreen(const QString &path)
{
    QTest::qWait(300);
    return QGuiApplication::primaryScreen()->grabWindow(0).save(path);
}

bool clickButton(QWidget &dialog, const char *name)
{
    auto *button = dialog.findChild<QWidget *>(QLatin1String(name));
    if (!button)
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    UiFont::install();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QTemporaryDir program;
    TestContext test(program.path());
    test.session.settings().ipAddress = QStringLiteral("127.0.0.1");
    // A project of another address, so that the summary offers it.
    const QString projectFolder = test.session.workspace().projectFolder(QStringLiteral("Line 1"));
    QDir().mkpath(projectFolder + QStringLiteral("/bin"));
    ParGenSet parameters = ParGenSet::defaults();
    parameters[ParGenPar::PROFINET_IP1] = QStringLiteral("127");
    parameters[ParGenPar::PROFINET_IP2] = QStringLiteral("0");
    parameters[ParGenPar::PROFINET_IP3] = QStringLiteral("0");
    parameters[ParGenPar::PROFINET_IP4] = QStringLiteral("2");
    writeParGenFile(projectFolder + QStringLiteral("/ParGen.xml"), parameters, nullptr);
    test.openProject(projectFolder);

    UpdateDeviceDialog dialog(test.context());
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        return 1;
    bool ok = clickButton(dialog, "Btn_Ping");
    ok = saveScreen(out + QStringLiteral("/update_stage1.png")) && ok;
    ok = clickButton(dialog, "Btn_Next") && ok;
    ok = saveScreen(out + QStringLiteral("/update_stage2.png")) && ok;
    return ok ? 0 : 1;
}
