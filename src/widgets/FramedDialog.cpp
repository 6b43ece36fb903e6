#include "widgets/FramedDialog.h"

#include "widgets/WindowLook.h"
#include "widgets/FlatButton.h"
#include "widgets/UiFont.h"

#include <QLabel>
#include <QPainter>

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
    setFont(UiFont::Font(11));
    WindowLook::applyBackground(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    if (fixedSize) {
        setFixedSize(clientSize);
        setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);
    } else {
        resize(clientSize);
    }

    P_Title = new EdgePanel(this, true, QColor(255, 255, 255));
    P_Title->setObjectName(QStringLiteral("P_Title"));
    L_SW_Code = new QLabel(P_Title);
    L_SW_Code->setObjectName(QStringLiteral("L_SW_Code"));
    L_SW_Code->setFont(UiFont::Font(32));
    L_SW_Code->move(16, 8);
    L_SW_Desc = new QLabel(P_Title);
    L_SW_Desc->setObjectName(QStringLiteral("L_SW_Desc"));
    L_SW_Desc->setFont(UiFont::Font(11, true));
    L_SW_Desc->move(16, 42);
    for (QLabel *l : {L_SW_Code, L_SW_Desc}) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, WindowLook::Grey());
        l->setPalette(pal);
    }

    P_Buttons = new EdgePanel(this, false, QColor(240, 238, 225));
    P_Buttons->setObjectName(QStringLiteral("P_Buttons"));
    layoutPanels();
}

FlatButton *FramedDialog::addPanelButton(const QString &name, int left, bool keepRight)
{
    auto *button = new FlatButton(name, QRect(left, 6, 110, 28), P_Buttons);
    if (keepRight)
        m_rightButtons.append({button, m_designSize.width() - left});
    return button;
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

void FramedDialog::layoutPanels()
{
    P_Title->setGeometry(0, 0, width(), TitleHeight);
    P_Buttons->setGeometry(0, height() - ButtonPanelHeight, width(), ButtonPanelHeight);
    L_SW_Code->resize(width() - 32, 36);
    L_SW_Desc->resize(width() - 32, 18);
    for (const Anchored &a : m_rightButtons)
        a.button->move(width() - a.rightMargin, a.button->y());
}
