// Shows the Update Device dialog in both stages and saves a picture of the
// screen after each: update_screens <folder>. For a look under Xvfb; the
// ping goes to 127.0.0.1.
#include "foundation/UComon.h"
#include "foundation/TextTable.h"
#include "widgets/UiFont.h"
#include "update/ui/UpdateDeviceDialog.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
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

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    UiFont::Install();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QTemporaryDir program;
    UComon::setProgramFolder(program.path());
    LanguageText::loadDefaultTexts();
    UComon::codeSw = QStringLiteral("QX7240");
    UComon::lastIpAddress = QStringLiteral("127.0.0.1");

    UpdateDeviceDialog dialog;
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        return 1;
    dialog.LbButton1Click();
    bool ok = saveScreen(out + QStringLiteral("/update_stage1.png"));
    dialog.LbButton2Click();
    ok = saveScreen(out + QStringLiteral("/update_stage2.png")) && ok;
    return ok ? 0 : 1;
}
