// The look of every window whatever the desktop: a complete fixed palette,
// dialogs that fit a small or scaled screen with OK on it, flat buttons that
// forget their hover, and the GSDML name's fixed part clear of the box
// beside it.
//
// Runs on one offscreen screen given by QX_TEST_SCREEN, "WIDTHxHEIGHT" or
// "WIDTHxHEIGHT@SCALE" (1024x768 when unset), with a dark palette set before
// the application's own, as a dark desktop theme would.

#include "FindPart.h"
#include "TestContext.h"

#include "gsdml/GsdmlWriter.h"
#include "gsdml/ui/GsdmlFileNameDialog.h"
#include "shell/MainWindow.h"
#include "widgets/FlatButton.h"
#include "widgets/UiFont.h"
#include "widgets/WindowLook.h"

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

class TstLook : public QObject {
    Q_OBJECT
private slots:
    void paletteIsCompleteAndFixed();
    void dialogsFitTheScreen();
    void flatButtonForgetsHoverWhenHidden();
    void gsdmlFixedPartClearsTheBox();
};

void TstLook::paletteIsCompleteAndFixed()
{
    const QPalette own = WindowLook::applicationPalette();
    const QPalette used = QApplication::palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto role = QPalette::ColorRole(r);
            QVERIFY2(own.isBrushSet(group, role), qPrintable(QStringLiteral("role %1 of group %2 not set")
                                                                 .arg(r)
                                                                 .arg(int(group))));
            QCOMPARE(used.color(group, role), own.color(group, role));
        }
    }
    // Dark text on a light ground, not the dark theme's light text.
    QCOMPARE(used.color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(used.color(QPalette::Window), WindowLook::background());
    QCOMPARE(QApplication::style()->name(), QStringLiteral("fusion"));
}

void TstLook::dialogsFitTheScreen()
{
    QTemporaryDir dir;
    TestContext test(dir.path());
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("PROJECTS/line3/bin"))));
    test.openProject(dir.filePath(QStringLiteral("PROJECTS/line3")));
    MainWindow window(test.context());
    window.createDialogs();
    window.show();
    const QRect available = window.screen()->availableGeometry();
    QVERIFY(available.contains(window.frameGeometry()));

    // The Advance Functions page opens a UDP port when shown; it is
    // resizable and made smaller like the other resizable dialogs.
    const QList<QDialog *> dialogs = window.findChildren<QDialog *>(Qt::FindDirectChildrenOnly);
    QVERIFY(dialogs.size() >= 8);
    for (QDialog *dialog : dialogs) {
        if (dialog->objectName() == QLatin1String("TFAdvanceFunctions"))
            continue;
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        const QString name = dialog->objectName();
        QVERIFY2(available.contains(dialog->frameGeometry()),
                 qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 leaves %6x%7")
                                .arg(name)
                                .arg(dialog->frameGeometry().x())
                                .arg(dialog->frameGeometry().y())
                                .arg(dialog->frameGeometry().width())
                                .arg(dialog->frameGeometry().height())
                                .arg(available.width())
                                .arg(available.height())));
        if (auto *ok = dialog->findChild<FlatButton *>(QStringLiteral("Btn_OK"))) {
            const QRect okOnScreen(ok->mapToGlobal(QPoint(0, 0)), ok->size());
            QVERIFY2(ok->isVisible() && available.contains(okOnScreen), qPrintable(name));
        }
        if (name == QLatin1String("TFParGen")) {
            // Folded only as far as needed: the PROFINET group stays open
            // on a 768-pixel screen.
            const int profinetHeight = findPart<QGroupBox>(dialog, QStringLiteral("GB_PROFINET"))->height();
            if (available.height() >= 768)
                QVERIFY(profinetHeight > 100);
        }
        dialog->hide();
    }
}

void TstLook::flatButtonForgetsHoverWhenHidden()
{
    QDialog dialog;
    auto *ok = new FlatButton(QStringLiteral("Btn_OK"), QRect(10, 10, 110, 28), &dialog);
    connect(ok, &FlatButton::clicked, &dialog, &QDialog::accept);
    dialog.resize(200, 60);
    for (int showing = 1; showing <= 2; ++showing) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(ok->currentColor(), WindowLook::background());
        // The mouse comes onto OK and clicks it: the dialog closes under the
        // mouse, with no leave event for the button.
        QEnterEvent enter(QPointF(5, 5), QPointF(15, 15), ok->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(ok, &enter);
        QCOMPARE(ok->currentColor(), WindowLook::hoverYellow());
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
    }
}

void TstLook::gsdmlFixedPartClearsTheBox()
{
    QTemporaryDir dir;
    TestContext test(dir.path());
    GsdmlFileNameDialog dialog(test.context());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *prefix = findPart<QLabel>(&dialog, QStringLiteral("L_XML_Fix1"));
    auto *userPart = findPart<QLineEdit>(&dialog, QStringLiteral("E_XML_User"));
    QCOMPARE(prefix->text(), gsdmlFileNamePrefix());  // whole, never cut
    const int textRight = prefix->x() + prefix->fontMetrics().horizontalAdvance(prefix->text());
    QVERIFY2(textRight < userPart->x(), qPrintable(QStringLiteral("text ends at %1, box begins at %2")
                                                       .arg(textRight)
                                                       .arg(userPart->x())));
    QVERIFY(prefix->geometry().right() < userPart->x());
}

int main(int argc, char *argv[])
{
    // One offscreen screen of the size asked for, scaled when asked.
    const QString asked = qEnvironmentVariable("QX_TEST_SCREEN", QStringLiteral("1024x768"));
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)(?:@([\\d.]+))?$")).match(asked);
    if (!m.hasMatch()) {
        qCritical("QX_TEST_SCREEN must be WIDTHxHEIGHT or WIDTHxHEIGHT@SCALE");
        return 2;
    }
    QTemporaryFile screens;
    if (!screens.open())
        return 2;
    screens.write(QStringLiteral("{\"screens\":[{\"name\":\"test\",\"x\":0,\"y\":0,\"width\":%1,\"height\":%2,"
                                 "\"logicalDpi\":96,\"logicalBaseDpi\":96,\"dpr\":1}]}")
                      .arg(m.captured(1), m.captured(2))
                      .toUtf8());
    screens.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    if (!m.captured(3).isEmpty())
        qputenv("QT_SCALE_FACTOR", m.captured(3).toLatin1());

    QApplication app(argc, argv);
    // A dark desktop: its palette is the application's until ours is set.
    QPalette dark(QColor(50, 50, 50));
    dark.setColor(QPalette::WindowText, QColor(240, 240, 240));
    dark.setColor(QPalette::Text, QColor(240, 240, 240));
    dark.setColor(QPalette::Base, QColor(36, 36, 36));
    QApplication::setPalette(dark);
    UiFont::install();
    WindowLook::install();
    TstLook test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_look.moc"
