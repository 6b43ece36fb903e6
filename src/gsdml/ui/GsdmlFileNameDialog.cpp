/*
 * Builds and runs the window in which the user names the GSDML file, taking its texts and pictures
 * from the window context. Making the dialog sets only the title and description. The controls
 * exist only after buildBody, which creates them, shows the dated suffix and fills every caption.
 * For that reason retranslate and setStartDate test isBuilt before touching any control. OK stores
 * the name built from the edit box and the start date, which fileName() then returns.
 */
#include "gsdml/ui/GsdmlFileNameDialog.h"

#include "gsdml/GsdmlTexts.h"
#include "gsdml/GsdmlWriter.h"
#include "widgets/AccessibleNames.h"
#include "widgets/FlatButton.h"
#include "widgets/Pictures.h"
#include "widgets/UiFont.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>

// The start date is taken when the dialog is made. No control exists yet, so retranslate only
// reaches the title and description here.
GsdmlFileNameDialog::GsdmlFileNameDialog(const WindowContext &context, QWidget *parent)
    : FramedDialog(parent, QStringLiteral("TFProfinetFileName"), QSize(540, 205), true)
    , m_context(context)
    , m_startDate(QDate::currentDate())
{
    retranslate();
}

void GsdmlFileNameDialog::buildBody()
{
    // The order matters: showSuffix needs the suffix label, and the caption loop in retranslate
    // needs every label.
    createControls();
    showSuffix();
    retranslate();
}

void GsdmlFileNameDialog::createControls()
{
    useNarrowFont();
    m_selectNameLabel = addLabel(QStringLiteral("L_Select_Name"), 16, 70);
    m_prefixCaptionLabel = addLabel(QStringLiteral("L_FixPart_1"), 16, 107);
    m_prefixLabel = addLabel(QStringLiteral("L_XML_Fix1"), 16, 126);
    m_userPartCaptionLabel = addLabel(QStringLiteral("L_UsedPart"), 179, 107);
    m_suffixCaptionLabel = addLabel(QStringLiteral("L_FixPart_2"), 447, 107);
    m_suffixLabel = addLabel(QStringLiteral("L_XML_Fix2"), 447, 126);
    m_userPartEdit = new QLineEdit(this);
    m_userPartEdit->setObjectName(QStringLiteral("E_XML_User"));
    m_userPartEdit->setGeometry(179, 123, 267, 21);

    Pictures &pictures = m_context.pictures();
    m_okButton = addPanelButton(QStringLiteral("Btn_OK"), 16);
    m_okButton->setPicture(pictures.picture(Pictures::Kind::Ok, 18));
    m_cancelButton = addPanelButton(QStringLiteral("Btn_Cancel"), 134);
    m_cancelButton->setPicture(pictures.picture(Pictures::Kind::Cancel, 18));
    m_okButton->setDefault(true);
    connect(m_okButton, &FlatButton::clicked, this, &GsdmlFileNameDialog::onOkClicked);
    connect(m_cancelButton, &FlatButton::clicked, this, &QDialog::reject);

    // The prefix text must be in place before fitPrefixLabel, which measures it.
    m_prefixLabel->setText(gsdmlFileNamePrefix());
    fitPrefixLabel();
}

// The first fixed part must end before the user part's box. Where the
// window's type is wider than Tahoma, the part is set smaller, never cut.
void GsdmlFileNameDialog::fitPrefixLabel()
{
    constexpr int Gap = 4;
    constexpr int SmallestPixelSize = 7;
    // The room runs from the label's left edge to 4 pixels short of the edit box; with the
    // positions above it is 179 - 4 - 16 = 159 pixels.
    const int room = m_userPartEdit->x() - Gap - m_prefixLabel->x();
    QFont f = font();
    m_prefixLabel->setFont(f);
    // Shrinks the font one pixel at a time until the text fits or the size reaches 7 pixels,
    // whichever comes first.
    while (m_prefixLabel->fontMetrics().horizontalAdvance(m_prefixLabel->text()) > room
           && f.pixelSize() > SmallestPixelSize) {
        f.setPixelSize(f.pixelSize() - 1);
        m_prefixLabel->setFont(f);
    }
    m_prefixLabel->adjustSize();
    // The width is clamped to the room so the label ends before the edit box.
    m_prefixLabel->resize(std::min(m_prefixLabel->width(), room), m_prefixLabel->height());
}

// The window's type is Tahoma; where it is missing, a face of like width
// keeps the first fixed part within its 163 pixels.
void GsdmlFileNameDialog::useNarrowFont()
{
    const QString family = UiFont::firstInstalled({QStringLiteral("Tahoma"), QStringLiteral("Arial"),
                                                   QStringLiteral("Liberation Sans"),
                                                   QStringLiteral("Nimbus Sans")});
    if (family.isEmpty())
        return;
    QFont f = font();
    f.setFamily(family);
    setFont(f);
}

QLabel *GsdmlFileNameDialog::addLabel(const QString &objectName, int left, int top)
{
    auto *label = new QLabel(this);
    label->setObjectName(objectName);
    label->move(left, top);
    return label;
}

void GsdmlFileNameDialog::setStartDate(const QDate &date)
{
    m_startDate = date;
    // Before buildBody the suffix label does not exist; buildBody later shows the suffix from this
    // stored date.
    if (isBuilt())
        showSuffix();
}

void GsdmlFileNameDialog::showSuffix()
{
    m_suffixLabel->setText(gsdmlFileNameSuffix(m_startDate));
    m_suffixLabel->adjustSize();
}

void GsdmlFileNameDialog::retranslate()
{
    setWindowTitle(m_context.text(GsdmlTexts::WindowTitle));
    setDescription(m_context.text(GsdmlTexts::Description));
    // Until the controls exist, only the window's own texts can be set.
    if (!isBuilt())
        return;
    const std::pair<QLabel *, int> labels[] = {{m_selectNameLabel, GsdmlTexts::SelectName},
                                               {m_prefixCaptionLabel, GsdmlTexts::PrefixCaption},
                                               {m_userPartCaptionLabel, GsdmlTexts::UserPartCaption},
                                               {m_suffixCaptionLabel, GsdmlTexts::SuffixCaption}};
    for (const auto &[label, row] : labels) {
        label->setText(m_context.text(row));
        label->adjustSize();
    }
    // Runs after the caption has its new text, so the edit box is named from the current language.
    AccessibleNames::nameByLabel(m_userPartCaptionLabel, m_userPartEdit);
    m_okButton->setText(m_context.text(GsdmlTexts::OkButton));
    m_cancelButton->setText(m_context.text(GsdmlTexts::CancelButton));
}

void GsdmlFileNameDialog::onOkClicked()
{
    // The edit box keeps its text after OK, so the user's part is still there the next time the
    // dialog is shown.
    m_fileName = gsdmlFileName(m_userPartEdit->text(), m_startDate);
    accept();
}
