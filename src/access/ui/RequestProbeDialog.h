#pragma once

#include "modbus/RequestProbe.h"
#include "widgets/FramedDialog.h"
#include "widgets/WindowContext.h"

#include <memory>

class FlatButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QThread;

// Sends one request of the access table once on a serial port the user
// picks and shows the slave's answer: the values of a read in hex and
// decimal, the exception and its meaning, or the time-out. A write sends
// the values the user types, after a confirmation. The exchange runs in a
// thread of its own, so the window keeps answering while it waits.
class RequestProbeDialog : public FramedDialog {
    Q_OBJECT
public:
    explicit RequestProbeDialog(const WindowContext &context, QWidget *parent = nullptr);
    // Waits for an exchange still under way (at most its time-out).
    ~RequestProbeDialog() override;

    // What Send sends, and on which line settings (the device is picked
    // here). Clears the answer of an earlier request.
    void setRequest(const ProbeRequest &request, const SerialLine &line);
    void retranslate();

signals:
    // After an answer, time-out or failure is shown.
    void exchangeFinished();

private:
    void createControls();
    // The machine's serial ports; what the user typed before stays chosen.
    void fillPorts();
    // The answer and the values read, below the values to write when shown.
    void placeAnswer(bool write);
    void onSendClicked();
    void onExchangeDone();
    void updateSendButton();
    void showAnswer(const ProbeOutcome &outcome);

    WindowContext m_context;
    ProbeRequest m_request;
    SerialLine m_line;
    QString m_lastDevice;
    // The exchange under way; its outcome is written by its thread and read
    // only after the thread has finished.
    std::unique_ptr<QThread> m_thread;
    std::shared_ptr<ProbeOutcome> m_outcome;
    quint64 m_requestGeneration = 0;   // counts setRequest calls
    quint64 m_exchangeGeneration = 0;  // the generation the exchange was sent for
    SerialLine m_exchangeLine;
    ModbusCall m_exchangeCall;

    QLabel *m_requestLabel = nullptr;
    QLabel *m_lineLabel = nullptr;
    QLabel *m_portLabel = nullptr;
    QComboBox *m_portBox = nullptr;
    QLabel *m_valuesLabel = nullptr;
    QLineEdit *m_valuesEdit = nullptr;
    QLabel *m_answerLabel = nullptr;
    QPlainTextEdit *m_valuesView = nullptr;
    FlatButton *m_sendButton = nullptr;
    FlatButton *m_closeButton = nullptr;
};
