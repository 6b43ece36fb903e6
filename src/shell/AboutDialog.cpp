/*
 * Builds the fixed-size information window: a logo, a title, product texts taken from Product, an
 * OK button and an underlined maker address. A left-button release on the logo or on the address
 * opens the maker's home page through the context's link opener; the dialog's event filter catches
 * it. The product texts are set and sized each time the window is shown. Enter clicks the default
 * button.
 */
#include "shell/AboutDialog.h"

#include "foundation/Product.h"
#include "widgets/Controls.h"
#include "widgets/WindowLook.h"
#include "widgets/FlatButton.h"
#include "widgets/Pictures.h"
#include "platform/LinkOpener.h"
#include "widgets/UiFont.h"

#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// Shortens Controls::label calls that take the object name as a C string.
QLabel *textLabel(QWidget *parent, const char *name, QPoint at, const QString &text = QString())
{
    return Controls::label(parent, QLatin1String(name), at, text);
}

}  // namespace

AboutDialog::AboutDialog(const WindowContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("TFAbout"));
    setWindowTitle(QStringLiteral("About..."));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(406, 148);
    setFont(UiFont::font(11));
    WindowLook::applyBackground(this);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, WindowLook::darkText());
    setPalette(pal);

    m_logoLabel = new QLabel(this);
    m_logoLabel->setObjectName(QStringLiteral("Image2"));
    m_logoLabel->setGeometry(32, 24, 81, 81);
    m_logoLabel->setScaledContents(true);
    // The picture is asked for at 81 pixels, the label's own size, so scaling does not stretch it.
    m_logoLabel->setPixmap(m_context.pictures().picture(Pictures::Kind::Logo, 81));
    m_logoLabel->setCursor(Qt::PointingHandCursor);
    // The dialog filters the logo's events, so its clicks reach eventFilter.
    m_logoLabel->installEventFilter(this);

    m_titleLabel = textLabel(this, "Label1", {128, 24}, QStringLiteral("Software Velcaro "));
    m_titleLabel->setFont(UiFont::font(13, true));
    m_descriptionLabel = textLabel(this, "Label2", {128, 39});
    m_codeCaptionLabel = textLabel(this, "Label6", {128, 62}, QStringLiteral("Software Code : "));
    m_codeLabel = textLabel(this, "Label9", {240, 62});
    m_versionCaptionLabel = textLabel(this, "Label3", {128, 77}, QStringLiteral("Version :"));
    m_versionLabel = textLabel(this, "Label10", {240, 77});
    m_documentCaptionLabel = textLabel(this, "Label8", {128, 93}, QStringLiteral("Document Code :"));
    m_documentLabel = textLabel(this, "Label12", {240, 93});

    m_okButton = new FlatButton(QStringLiteral("Btn_OK"), QRect(32, 115, 81, 22), this);
    m_okButton->setText(QStringLiteral("OK"));
    m_okButton->setDefault(true);
    connect(m_okButton, &FlatButton::clicked, this, &QDialog::accept);

    m_makerLinkLabel = textLabel(this, "Label4", {297, 131}, QLatin1String(Product::MakerHost));
    QPalette linkPal = m_makerLinkLabel->palette();
    linkPal.setColor(QPalette::WindowText, Qt::blue);
    m_makerLinkLabel->setPalette(linkPal);
    QFont linkFont = m_makerLinkLabel->font();
    linkFont.setUnderline(true);
    m_makerLinkLabel->setFont(linkFont);
    m_makerLinkLabel->setCursor(Qt::PointingHandCursor);
    m_makerLinkLabel->installEventFilter(this);
    // Sized to its text before the fit test, so width() is the address's real width.
    m_makerLinkLabel->adjustSize();
    // Keep the address inside the window whatever its length.
    if (m_makerLinkLabel->x() + m_makerLinkLabel->width() > width() - 4)
        m_makerLinkLabel->move(width() - 4 - m_makerLinkLabel->width(), m_makerLinkLabel->y());
}

void AboutDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The product texts are set at every showing, not in the constructor.
    m_descriptionLabel->setText(QLatin1String(Product::Description));
    m_codeLabel->setText(QLatin1String(Product::Code));
    m_versionLabel->setText(QLatin1String(Product::Version));
    m_documentLabel->setText(QLatin1String(Product::DocumentCode));
    // Each label is sized to its new text.
    for (QLabel *l : {m_titleLabel, m_descriptionLabel, m_codeCaptionLabel, m_codeLabel, m_versionCaptionLabel, m_versionLabel, m_documentCaptionLabel, m_documentLabel})
        l->adjustSize();
    m_logoLabel->show();
    m_makerLinkLabel->show();
    // Sets the size again after the children resize, so the window stays 406 by 148.
    setFixedSize(406, 148);
}

void AboutDialog::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // If no default button takes the key, the key goes on to QDialog.
    if (enter && FlatButton::clickDefault(this))
        return;
    QDialog::keyPressEvent(event);
}

void AboutDialog::openMakerPage()
{
    m_context.links().open(Product::homePageUrl());
}

bool AboutDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release on the address or the logo opens the page and is consumed; all
    // other events pass on.
    if ((watched == m_makerLinkLabel || watched == m_logoLabel) && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        openMakerPage();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
