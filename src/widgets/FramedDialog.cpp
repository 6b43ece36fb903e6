/*
 * Builds the dialog frame. The constructor sets up the window and the two panels, and layoutPanels
 * re-places them and the right-anchored buttons on each resize. The body is made lazily:
 * setVisible calls beginFirstShowing and then ensureBuilt before QDialog shows the children, and
 * ensureBuilt runs buildBody at most once. Each non-spontaneous show moves the dialog into its
 * screen's free area and, if it is resizable, shrinks it to fit.
 */
#include "widgets/FramedDialog.h"

#include "foundation/Product.h"
#include "widgets/WindowLook.h"
#include "widgets/FlatButton.h"
#include "widgets/UiFont.h"

#include <QKeyEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>

namespace {

constexpr int TitleHeight = 69;
constexpr int ButtonPanelHeight = 40;

// A panel with a thin line on the edge that faces the body.
class EdgePanel : public QWidget {
public:
    EdgePanel(QWidget *parent, bool lineAtBottom, QColor fill)
        : QWidget(parent), m_lineAtBottom(lineAtBottom), m_fill(fill)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), m_fill);
        p.setPen(QColor(210, 207, 190));
        // The bottom line sits on pixel row height minus one, so it is drawn inside the panel.
        const int y = m_lineAtBottom ? height() - 1 : 0;
        p.drawLine(0, y, width(), y);
    }

private:
    bool m_lineAtBottom;
    QColor m_fill;
};

}  // namespace

FramedDialog::FramedDialog(QWidget *parent, const QString &objectName, QSize clientSize, bool fixedSize)
    : QDialog(parent), m_designSize(clientSize)
{
    setObjectName(objectName);
    setModal(true);
    setFont(UiFont::font(11));
    WindowLook::applyBackground(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    if (fixedSize) {
        setFixedSize(clientSize);
        setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);
    } else {
        resize(clientSize);
    }

    m_titlePanel = new EdgePanel(this, true, QColor(255, 255, 255));
    m_titlePanel->setObjectName(QStringLiteral("P_Title"));
    m_codeLabel = new QLabel(m_titlePanel);
    m_codeLabel->setObjectName(QStringLiteral("L_SW_Code"));
    m_codeLabel->setFont(UiFont::font(32));
    // The labels sit 16 pixels in from the left, and layoutPanels gives them the width less 32,
    // which leaves the same margin on the right.
    m_codeLabel->move(16, 8);
    m_codeLabel->setText(QLatin1String(Product::Code));
    m_descriptionLabel = new QLabel(m_titlePanel);
    m_descriptionLabel->setObjectName(QStringLiteral("L_SW_Desc"));
    m_descriptionLabel->setFont(UiFont::font(11, true));
    m_descriptionLabel->move(16, 42);
    for (QLabel *l : {m_codeLabel, m_descriptionLabel}) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, WindowLook::grey());
        l->setPalette(pal);
    }

    m_buttonPanel = new EdgePanel(this, false, QColor(240, 238, 225));
    m_buttonPanel->setObjectName(QStringLiteral("P_Buttons"));
    layoutPanels();
}

FlatButton *FramedDialog::addPanelButton(const QString &name, int left, bool keepRight)
{
    // At y 6, the 28-pixel button leaves 6 pixels above and below it in the 40-pixel panel.
    auto *button = new FlatButton(name, QRect(left, 6, 110, 28), m_buttonPanel);
    if (keepRight)
        m_rightButtons.append({button, m_designSize.width() - left});
    return button;
}

void FramedDialog::setDescription(const QString &text)
{
    m_descriptionLabel->setText(text);
}

void FramedDialog::hideButtonPanel()
{
    m_buttonPanel->hide();
}

QRect FramedDialog::bodyRect() const
{
    return QRect(0, TitleHeight, width(), height() - TitleHeight - ButtonPanelHeight);
}

void FramedDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    layoutPanels();
}

void FramedDialog::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // When clickDefault finds no button, the key goes on to QDialog, as every other key does.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && FlatButton::clickDefault(this))
        return;
    QDialog::keyPressEvent(event);
}

void FramedDialog::ensureBuilt()
{
    if (m_built)
        return;
    m_built = true;
    buildBody();
}

void FramedDialog::setVisible(bool visible)
{
    // Before QDialog shows the children, so the new controls show with it.
    if (visible && !m_built)
        beginFirstShowing();
    if (visible)
        ensureBuilt();
    QDialog::setVisible(visible);
}

void FramedDialog::showEvent(QShowEvent *event)
{
    // Spontaneous shows come from the window system, such as restoring a minimised window; only
    // shows the program asks for fit the dialog to its screen.
    if (!event->spontaneous())
        fitToScreen();
    QDialog::showEvent(event);
}

// A resizable dialog larger than the free area of its screen is made smaller
// (its grid or body follows the size; a fixed-size dialog arranges this
// itself), and the dialog is moved into that area.
void FramedDialog::fitToScreen()
{
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect available = s->availableGeometry();
    // Before the first showing the frame is not known: allow for one.
    const QSize frame = isVisible() ? frameGeometry().size() - size() : QSize(8, 40);
    const QSize room = available.size() - frame;
    // Unequal minimum and maximum sizes mean the dialog can be resized. The new size never drops
    // below the minimum.
    if (minimumSize() != maximumSize() && (width() > room.width() || height() > room.height()))
        resize(size().boundedTo(room).expandedTo(minimumSize()));
    // Example: with a free area of 1920 x 1040 at the origin, a frame of 8 x 40 and a dialog 800
    // wide, lastX is 1112. The max keeps lastX at least the area's left, so std::clamp gets a
    // valid range even for a dialog wider than the area.
    const int lastX = std::max(available.left(), available.right() + 1 - width() - frame.width());
    const int lastY = std::max(available.top(), available.bottom() + 1 - height() - frame.height());
    move(std::clamp(x(), available.left(), lastX), std::clamp(y(), available.top(), lastY));
}

void FramedDialog::layoutPanels()
{
    m_titlePanel->setGeometry(0, 0, width(), TitleHeight);
    m_buttonPanel->setGeometry(0, height() - ButtonPanelHeight, width(), ButtonPanelHeight);
    m_codeLabel->resize(width() - 32, 36);
    m_descriptionLabel->resize(width() - 32, 18);
    for (const Anchored &a : m_rightButtons)
        a.button->move(width() - a.rightMargin, a.button->y());
}
