#include "PaintCounter.h"
#include "widgets/FocusFrameFilter.h"
#include "widgets/WindowLook.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

// A tab bar that takes the focus with its window's activation looks the
// same before and after in the configurator's look, so it is not
// repainted; once the keyboard has moved the focus, its focus frame shows
// and the repaints come back.
class TstFocusFrameFilter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { WindowLook::install(); }
    void activationAloneRepaintsNothing();
    void keyboardFocusRepaintsAsBefore();

private:
    struct Window {
        QWidget window;
        QTabBar *tabs = nullptr;
        QLineEdit *edit = nullptr;
        PaintCounter tabPaints;
    };
    // A window with a filtered tab bar (the first focus widget) and an
    // editor, shown beside another window that is active.
    void showInactive(Window &w, QWidget &other);
    void activate(QWidget &window);
};

void TstFocusFrameFilter::showInactive(Window &w, QWidget &other)
{
    auto *layout = new QVBoxLayout(&w.window);
    w.tabs = new QTabBar;
    w.tabs->addTab(QStringLiteral("Modbus Read"));
    w.tabs->addTab(QStringLiteral("Modbus Write"));
    w.tabs->setFocusPolicy(Qt::StrongFocus);
    w.edit = new QLineEdit;
    layout->addWidget(w.tabs);
    layout->addWidget(w.edit);
    FocusFrameFilter::install(w.tabs);
    w.tabs->installEventFilter(&w.tabPaints);
    w.tabs->setFocus();
    for (QWidget *shown : {&w.window, &other}) {
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
    }
    QApplication::setActiveWindow(&other);
    QTRY_VERIFY(!w.window.isActiveWindow());
}

void TstFocusFrameFilter::activate(QWidget &window)
{
    QApplication::setActiveWindow(&window);
    QTRY_VERIFY(window.isActiveWindow());
    QTest::qWait(50);  // a repaint is posted; let it come
}

void TstFocusFrameFilter::activationAloneRepaintsNothing()
{
    Window w;
    QWidget other;
    showInactive(w, other);
    const QImage before = w.tabs->grab().toImage();
    w.tabPaints.paints = 0;
    activate(w.window);
    QVERIFY(w.tabs->hasFocus());
    QCOMPARE(w.tabPaints.paints, 0);
    // What a repaint would have shown: the same pixels.
    QCOMPARE(w.tabs->grab().toImage(), before);
}

void TstFocusFrameFilter::keyboardFocusRepaintsAsBefore()
{
    Window w;
    QWidget other;
    showInactive(w, other);
    activate(w.window);
    // Tab to the editor and back: the keyboard moved the focus, the frame shows.
    QTest::keyClick(w.tabs, Qt::Key_Tab);
    QTRY_VERIFY(w.edit->hasFocus());
    const QImage unfocused = w.tabs->grab().toImage();
    QTest::keyClick(w.edit, Qt::Key_Backtab);
    QTRY_VERIFY(w.tabs->hasFocus());
    QVERIFY(w.tabs->grab().toImage() != unfocused);
    w.tabPaints.paints = 0;
    QApplication::setActiveWindow(&other);
    QTRY_VERIFY(!w.window.isActiveWindow());
    activate(w.window);
    QVERIFY(w.tabPaints.paints > 0);
}

QTEST_MAIN(TstFocusFrameFilter)
#include "tst_focusframefilter.moc"
