// The honest floor of any window with text: a Qt Widgets program that shows
// one 694 x 440 window holding one line of text, and quits once it is shown.
// Against the empty window it adds the font set-up and the first text drawn.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("PROFINET / Modbus Master - Converter"));
    window.setFixedSize(694, 440);
    window.show();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (window.windowHandle() && window.windowHandle()->isExposed())
            app.quit();
    });
    poll.start(0);
    return app.exec();
}
