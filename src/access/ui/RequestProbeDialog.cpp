/*
 * Sends one probe on a worker thread and shows its result. setRequest stores the request and line,
 * counts up m_requestGeneration, shows the values field only for writes and refills the port list.
 * onSendClicked parses and confirms write values, copies the line, device and call into the
 * exchange members, and starts a QThread that writes sendProbe's result into a shared
 * ProbeOutcome. Its finished signal is queued back to onExchangeDone, which joins and drops the
 * thread, shows the outcome only when no setRequest came in between, and re-enables Send.
 */
#include "access/ui/RequestProbeDialog.h"

#include "modbus/ProbeReport.h"
#include "modbus/ProbeTexts.h"
#include "widgets/Controls.h"
#include "widgets/FlatButton.h"
#include "widgets/MessageService.h"
#include "widgets/Pictures.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSerialPortInfo>
#include <QThread>

namespace {

constexpr int Left = 16;
constexpr int Width = 528;
constexpr int PictureSize = 18;

}  // namespace

RequestProbeDialog::RequestProbeDialog(const WindowContext &context, QWidget *parent)
    : FramedDialog(parent, QStringLiteral("TFProbeRequest"), QSize(560, 390), true)
    , m_context(context)
{
    // Controls must exist before retranslate sets their texts.
    createControls();
    retranslate();
}

RequestProbeDialog::~RequestProbeDialog()
{
    // Deleting a running QThread is not allowed, so the destructor blocks until sendProbe returns.
    if (m_thread)
        m_thread->wait();
}

void RequestProbeDialog::createControls()
{
    m_requestLabel = Controls::label(this, QStringLiteral("L_Request"), {Left, 78});
    m_lineLabel = Controls::label(this, QStringLiteral("L_Serial_Line"), {Left, 100});
    for (QLabel *label : {m_requestLabel, m_lineLabel})
        label->setFixedWidth(Width);
    m_portLabel = Controls::label(this, QStringLiteral("L_Serial_Port"), {Left, 131});
    m_portBox = Controls::comboBox(this, QStringLiteral("CB_Serial_Port"), QRect(180, 127, 364, 23));
    // Editable so a device missing from the list can be typed; NoInsert keeps typed text out of
    // the list.
    m_portBox->setEditable(true);
    m_portBox->setInsertPolicy(QComboBox::NoInsert);
    m_valuesLabel = Controls::label(this, QStringLiteral("L_Values"), {Left, 160});
    m_valuesEdit = Controls::lineEdit(this, QStringLiteral("ED_Values"), QRect(Left, 178, Width, 23));
    m_answerLabel = Controls::label(this, QStringLiteral("L_Answer"), {Left, 0});
    m_answerLabel->setFixedWidth(Width);
    m_answerLabel->setWordWrap(true);
    m_answerLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_valuesView = new QPlainTextEdit(this);
    m_valuesView->setObjectName(QStringLiteral("ME_Answer_Values"));
    m_valuesView->setReadOnly(true);
    m_valuesView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    placeAnswer(false);

    m_sendButton = addPanelButton(QStringLiteral("Btn_Send"), 18);
    m_sendButton->setPicture(m_context.pictures().picture(Pictures::Kind::Send, PictureSize));
    m_sendButton->setDefault(true);
    m_closeButton = addPanelButton(QStringLiteral("Btn_Close"), 134);
    m_closeButton->setPicture(m_context.pictures().picture(Pictures::Kind::Cancel, PictureSize));
    connect(m_sendButton, &FlatButton::clicked, this, &RequestProbeDialog::onSendClicked);
    connect(m_closeButton, &FlatButton::clicked, this, &QDialog::reject);
    // Send follows the port text as it is typed.
    connect(m_portBox, &QComboBox::editTextChanged, this, &RequestProbeDialog::updateSendButton);
}

void RequestProbeDialog::retranslate()
{
    using namespace ProbeTexts;
    setWindowTitle(m_context.text(DialogTitle));
    setDescription(m_context.text(DialogDescription));
    m_portLabel->setText(m_context.text(SerialPortLabel));
    m_valuesLabel->setText(m_context.text(ValuesLabel));
    m_sendButton->setText(m_context.text(SendButton));
    m_closeButton->setText(m_context.text(CloseButton));
    // Labels are resized to fit texts whose length changes with the language.
    for (QLabel *label : {m_portLabel, m_valuesLabel})
        label->adjustSize();
    m_portBox->setAccessibleName(m_portLabel->text());
    m_valuesEdit->setAccessibleName(m_valuesLabel->text());
    m_sendButton->setAccessibleName(m_sendButton->text());
    m_closeButton->setAccessibleName(m_closeButton->text());
    const TextTable &texts = m_context.session().texts();
    m_requestLabel->setText(probeRequestText(m_request, texts));
    m_lineLabel->setText(probeLineText(m_line, texts));
}

void RequestProbeDialog::setRequest(const ProbeRequest &request, const SerialLine &line)
{
    m_request = request;
    m_line = line;
    // Lets onExchangeDone tell an answer to this request from one to an earlier request.
    ++m_requestGeneration;
    // Every function that is not a read counts as a write and needs values.
    const bool write = !isReadFunction(request.call.function);
    m_valuesLabel->setVisible(write);
    m_valuesEdit->setVisible(write);
    placeAnswer(write);
    m_valuesEdit->clear();
    m_answerLabel->clear();
    m_valuesView->clear();
    fillPorts();
    retranslate();
    // fillPorts may have changed or emptied the port text.
    updateSendButton();
}

void RequestProbeDialog::placeAnswer(bool write)
{
    // Under the values to write, or where they would be for a read.
    const int top = write ? 210 : 163;
    m_answerLabel->move(Left, top);
    // The view ends at 347 either way: a read gives top 163 and height 158, a write top 210 and
    // height 111.
    m_valuesView->setGeometry(Left, top + 26, Width, 347 - top - 26);
}

void RequestProbeDialog::fillPorts()
{
    // Read before clear wipes the edit text.
    const QString typed = m_portBox->currentText().trimmed();
    m_portBox->clear();
    for (const QSerialPortInfo &port : QSerialPortInfo::availablePorts())
        m_portBox->addItem(port.systemLocation());
    // A device typed by hand (a pseudo-terminal, say) is offered again.
    const QString keep = typed.isEmpty() ? m_lastDevice : typed;
    // Typed text wins; otherwise the device last sent on is offered.
    if (!keep.isEmpty())
        m_portBox->setEditText(keep);
}

void RequestProbeDialog::updateSendButton()
{
    // Send needs an idle dialog and a non-blank device.
    m_sendButton->setEnabled(!m_thread && !m_portBox->currentText().trimmed().isEmpty());
}

void RequestProbeDialog::onSendClicked()
{
    // The same checks as updateSendButton, against a click arriving before the button state
    // changes.
    if (m_thread || m_portBox->currentText().trimmed().isEmpty())
        return;
    const TextTable &texts = m_context.session().texts();
    ModbusCall call = m_request.call;
    if (!isReadFunction(call.function)) {
        QString error;
        // The typed values go into the call's copy; on a parse error nothing is sent.
        if (!parseProbeValues(m_valuesEdit->text(), call, texts, &call.values, &error)) {
            m_context.messages().error(this, error);
            return;
        }
        const QString question = m_context.text(ProbeTexts::ConfirmWrite)
                                     .arg(call.slave)
                                     .arg(int(call.function))
                                     .arg(call.address)
                                     .arg(probeValuesText(call.values));
        // Declining the write confirmation sends nothing.
        if (!m_context.messages().confirm(this, question))
            return;
    }
    // The exchange gets its own copies, so a later setRequest cannot change what showAnswer
    // formats.
    m_exchangeLine = m_line;
    m_exchangeLine.device = m_portBox->currentText().trimmed();
    m_lastDevice = m_exchangeLine.device;
    m_exchangeCall = call;
    m_exchangeGeneration = m_requestGeneration;
    m_answerLabel->setText(m_context.text(ProbeTexts::Waiting).arg(qint64(m_line.responseTimeout.count())));
    m_valuesView->clear();

    auto outcome = std::make_shared<ProbeOutcome>();
    m_outcome = outcome;
    // The lambda captures copies of the line and call, and shares only the outcome with the
    // dialog.
    m_thread.reset(QThread::create([line = m_exchangeLine, call, outcome] { *outcome = sendProbe(line, call); }));
    // finished is emitted from the worker thread; the queued connection runs onExchangeDone on the
    // dialog's thread.
    connect(m_thread.get(), &QThread::finished, this, &RequestProbeDialog::onExchangeDone, Qt::QueuedConnection);
    // m_thread is already set, so this disables Send before the thread starts.
    updateSendButton();
    m_thread->start();
}

void RequestProbeDialog::onExchangeDone()
{
    // Joins the thread fully before reset deletes it.
    m_thread->wait();
    m_thread.reset();
    // Moving leaves m_outcome empty for the next exchange.
    const std::shared_ptr<ProbeOutcome> outcome = std::move(m_outcome);
    // An answer to a request no longer shown is dropped.
    if (m_exchangeGeneration == m_requestGeneration && outcome)
        showAnswer(*outcome);
    updateSendButton();
    // Emitted even when the answer was dropped.
    emit exchangeFinished();
}

void RequestProbeDialog::showAnswer(const ProbeOutcome &outcome)
{
    const TextTable &texts = m_context.session().texts();
    m_answerLabel->setText(probeOutcomeText(outcome, m_exchangeLine, texts));
    m_valuesView->setPlainText(probeValueLines(m_exchangeCall, outcome.reply).join(QLatin1Char('\n')));
}
