#include "shell/AboutDialog.h"

#include "foundation/Product.h"
#include "widgets/WindowLook.h"
#include "widgets/FlatButton.h"
#include "widgets/Pictures.h"
#include "platform/ShellOpen.h"
#include "widgets/UiFont.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

QLabel *textLabel(QWidget *parent, const char *name, QPoint at, const QString &text = QString())
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->move(at);
    return label;
}

}  // namespace

AboutDialog::AboutDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFAbout"));
    setWindowTitle(QStringLiteral("About..."));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(406, 148);
    setFont(UiFont::Font(11));
    WindowLook::applyBackground(this);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, WindowLook::DarkText());
    setPalette(pal);

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(32, 24, 81, 81);
    Image2->setScaledContents(true);
    Image2->setPixmap(Pictures::Draw(Pictures::Kind::Logo, 81));
    Image2->setCursor(Qt::PointingHandCursor);
    Image2->installEventFilter(this);

    Label1 = textLabel(this, "Label1", {128, 24}, QStringLiteral("Software Velcaro "));
    Label1->setFont(UiFont::Font(13, true));
    Label2 = textLabel(this, "Label2", {128, 39});
    Label6 = textLabel(this, "Label6", {128, 62}, QStringLiteral("Software Code : "));
    Label9 = textLabel(this, "Label9", {240, 62});
    Label3 = textLabel(this, "Label3", {128, 77}, QStringLiteral("Version :"));
    Label10 = textLabel(this, "Label10", {240, 77});
    Label8 = textLabel(this, "Label8", {128, 93}, QStringLiteral("Document Code :"));
    Label12 = textLabel(this, "Label12", {240, 93});

    LbButton1 = new FlatButton(QStringLiteral("LbButton1"), QRect(32, 115, 81, 22), this);
    LbButton1->setText(QStringLiteral("OK"));
    connect(LbButton1, &FlatButton::clicked, this, &QDialog::accept);

    Label4 = textLabel(this, "Label4", {297, 131}, QLatin1String(Product::MakerHost));
    QPalette linkPal = Label4->palette();
    linkPal.setColor(QPalette::WindowText, Qt::blue);
    Label4->setPalette(linkPal);
    QFont linkFont = Label4->font();
    linkFont.setUnderline(true);
    Label4->setFont(linkFont);
    Label4->setCursor(Qt::PointingHandCursor);
    Label4->installEventFilter(this);
    Label4->adjustSize();
    // Keep the address inside the window whatever its length.
    if (Label4->x() + Label4->width() > width() - 4)
        Label4->move(width() - 4 - Label4->width(), Label4->y());
}

void AboutDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Label2->setText(QLatin1String(Product::Description));
    Label9->setText(QLatin1String(Product::Code));
    Label10->setText(QLatin1String(Product::Version));
    Label12->setText(QLatin1String(Product::DocumentCode));
    for (QLabel *l : {Label1, Label2, Label6, Label9, Label3, Label10, Label8, Label12})
        l->adjustSize();
    Image2->show();
    Label4->show();
    setFixedSize(406, 148);
}

void AboutDialog::Label4Click()
{
    ShellOpen::Open(Product::homePageUrl());
}

bool AboutDialog::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == Label4 || watched == Image2) && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        Label4Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
