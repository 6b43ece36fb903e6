/*
 * Lays out, in a two-column grid, what an update would load, filled from the last UpdateSummary
 * passed to showSummary. retranslate sets the captions and fillValues sets the values; both
 * showSummary and retranslate call fillValues, because several values are themselves translated
 * texts. Values that point to a problem, such as missing files or unknown request counts, are
 * drawn in WarningColor. The note on a differing project address comes with a button that emits
 * projectAddressChosen.
 */
#include "update/ui/UpdateSummaryPanel.h"

#include "update/ui/UpdateTexts.h"
#include "widgets/FlatButton.h"
#include "widgets/WindowContext.h"

#include <QGridLayout>
#include <QLabel>

namespace {

const QColor WarningColor(192, 0, 0);

// Sets the text colour outright, red for a warning and black otherwise, so a label that no longer
// warns turns back.
void setWarning(QLabel *label, bool warning)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, warning ? WarningColor : QColor(Qt::black));
    label->setPalette(pal);
}

}  // namespace

UpdateSummaryPanel::UpdateSummaryPanel(const WindowContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("P_Summary"));
    // Constructing the grid with this as parent makes it the panel's layout, which addRow fetches
    // through layout(), so every addRow call must come after this line.
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);
    m_captionLabel = new QLabel(this);
    m_captionLabel->setObjectName(QStringLiteral("L_Summary"));
    QFont bold = m_captionLabel->font();
    bold.setBold(true);
    m_captionLabel->setFont(bold);
    grid->addWidget(m_captionLabel, 0, 0, 1, 2);

    // addRow is called for rows 1, 2 and 4 to 6 in this order, which must match the order of the
    // rows array in retranslate; row 3 holds only the address note and its button, in the value
    // column.
    m_projectLabel = addRow(1, "L_SummaryProjectCaption", "L_SummaryProject");
    m_addressLabel = addRow(2, "L_SummaryAddressCaption", "L_SummaryAddress");
    m_addressNoteLabel = new QLabel(this);
    m_addressNoteLabel->setObjectName(QStringLiteral("L_SummaryAddressNote"));
    m_addressNoteLabel->setWordWrap(true);
    setWarning(m_addressNoteLabel, true);
    m_useAddressButton = new FlatButton(this);
    m_useAddressButton->setObjectName(QStringLiteral("Btn_UseProjectAddress"));
    m_useAddressButton->setFixedHeight(22);
    auto *noteRow = new QHBoxLayout;
    noteRow->setContentsMargins(0, 0, 0, 0);
    noteRow->addWidget(m_addressNoteLabel, 1);
    noteRow->addWidget(m_useAddressButton);
    grid->addLayout(noteRow, 3, 1);
    m_firmwareLabel = addRow(4, "L_SummaryFirmwareCaption", "L_SummaryFirmware");
    m_requestsLabel = addRow(5, "L_SummaryRequestsCaption", "L_SummaryRequests");
    m_banksLabel = addRow(6, "L_SummaryBanksCaption", "L_SummaryBanks");
    // The value column takes the spare width and the empty row 7 takes the spare height, so the
    // rows stay packed at the top.
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(7, 1);

    connect(m_useAddressButton, &FlatButton::clicked, this,
            [this] { emit projectAddressChosen(m_summary.projectAddress); });
    retranslate();
}

QLabel *UpdateSummaryPanel::addRow(int row, const char *captionName, const char *valueName)
{
    auto *grid = static_cast<QGridLayout *>(layout());
    auto *caption = new QLabel(this);
    caption->setObjectName(QLatin1String(captionName));
    caption->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto *value = new QLabel(this);
    value->setObjectName(QLatin1String(valueName));
    value->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(caption, row, 0, Qt::AlignTop);
    grid->addWidget(value, row, 1);
    m_rowCaptionLabels << caption;
    return value;
}

void UpdateSummaryPanel::retranslate()
{
    using namespace UpdateTexts;
    m_captionLabel->setText(m_context.text(SummaryCaption));
    const int rows[] = {SummaryProject, SummaryAddress, SummaryFirmware, SummaryRequests, SummaryBanks};
    // Captions pair with text rows by index: five addRow calls make five captions for the five
    // entries of rows.
    for (int i = 0; i < m_rowCaptionLabels.size(); ++i)
        m_rowCaptionLabels[i]->setText(m_context.text(rows[i]));
    m_useAddressButton->setText(m_context.text(UseProjectAddress));
    // The width follows the translated text plus 16 pixels, so a longer translation is not cut.
    m_useAddressButton->setFixedWidth(m_useAddressButton->fontMetrics().horizontalAdvance(m_useAddressButton->text())
                                      + 16);
    fillValues();
}

void UpdateSummaryPanel::showSummary(const UpdateSummary &summary)
{
    m_summary = summary;
    fillValues();
}

void UpdateSummaryPanel::fillValues()
{
    using namespace UpdateTexts;
    m_projectLabel->setText(m_summary.projectName);
    m_addressLabel->setText(m_summary.deviceAddress);
    m_addressNoteLabel->setText(m_context.text(ProjectAddressDiffers).arg(m_summary.projectAddress));
    m_addressNoteLabel->setVisible(m_summary.addressDiffers);
    m_useAddressButton->setVisible(m_summary.addressDiffers);

    QStringList firmware;
    for (const UpdateFile &f : m_summary.firmware)
        firmware << (f.present ? f.name : m_context.text(FileMissing).arg(f.name));
    // One file a line: the names are long and a line break inside one would mislead.
    const QString newline = QStringLiteral("\n");
    m_firmwareLabel->setText(m_summary.choice.firmware ? firmware.join(newline)
                                                       : m_context.text(NotChosen));
    setWarning(m_firmwareLabel, !m_summary.missingFirmware().isEmpty());

    if (!m_summary.requestError.isEmpty())
        m_requestsLabel->setText(m_context.text(RequestsUnknown).arg(m_summary.requestError));
    else
        m_requestsLabel->setText(m_context.text(RequestCounts).arg(m_summary.readRequests).arg(m_summary.writeRequests));
    setWarning(m_requestsLabel, !m_summary.requestError.isEmpty());

    QStringList banks;
    for (const UpdateFile &f : m_summary.banks)
        banks << (f.present ? m_context.text(BankSize).arg(f.name).arg(f.size) : m_context.text(FileMissing).arg(f.name));
    m_banksLabel->setText(m_summary.choice.project ? banks.join(newline) : m_context.text(NotChosen));
    setWarning(m_banksLabel, !m_summary.missingBanks().isEmpty());
}
