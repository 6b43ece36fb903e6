// Shows the Update Device dialog in both stages and saves a picture of the
// screen after each: update_screens <folder>. For a look under Xvfb; the
// ping goes to 127.0.0.1.
#include "app/UComon.h"
#include "app/ULanguage.h"
#include "platform/UiFont.h"
#include "update/UBootTCP.h"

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
    UComon::Set_Program_Folder(program.path());
    ULanguage::Load_Default_Texts();
    UComon::Code_SW = QStringLiteral("QX7240");
    UComon::Last_IP_Address = QStringLiteral("127.0.0.1");

    TFBootTCP dialog;
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        return 1;
    dialog.LbButton1Click();
    bool ok = saveScreen(out + QStringLiteral("/update_stage1.png"));
    dialog.LbButton2Click();
    ok = saveScreen(out + QStringLiteral("/update_stage2.png")) && ok;
    return ok ? 0 : 1;
}
