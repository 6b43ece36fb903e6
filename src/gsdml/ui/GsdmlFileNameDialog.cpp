#include "gsdml/ui/GsdmlFileNameDialog.h"

#include "foundation/UComon.h"
#include "gsdml/GsdmlWriter.h"
#include "widgets/FlatButton.h"
#include "widgets/Pictures.h"
#include "widgets/UiFont.h"

#include <QLabel>
#include <QLineEdit>

GsdmlFileNameDialog::GsdmlFileNameDialog(QWidget *parent)
    : FramedDialog(parent, QStringLiteral("TFProfinetFileName"), QSize(540, 205), true)
{
    FormCreate();
}

void GsdmlFileNameDialog::FormCreate()
{
    L_SW_Code->setText(UComon::codeSw);
    useNarrowFont();
    L_Select_Name = addLabel(QStringLiteral("L_Select_Name"), 16, 70);
    L_FixPart_1 = addLabel(QStringLiteral("L_FixPart_1"), 16, 107);
    L_XML_Fix1 = addLabel(QStringLiteral("L_XML_Fix1"), 16, 126);
    L_UsedPart = addLabel(QStringLiteral("L_UsedPart"), 179, 107);
    L_FixPart_2 = addLabel(QStringLiteral("L_FixPart_2"), 447, 107);
    L_XML_Fix2 = addLabel(QStringLiteral("L_XML_Fix2"), 447, 126);
    E_XML_User = new QLineEdit(this);
    E_XML_User->setObjectName(QStringLiteral("E_XML_User"));
    E_XML_User->setGeometry(179, 123, 267, 21);

    Btn_OK = addPanelButton(QStringLiteral("Btn_OK"), 16);
    Btn_OK->setPicture(Pictures::Draw(Pictures::Kind::Ok, 18));
    Btn_Cancel = addPanelButton(QStringLiteral("Btn_Cancel"), 134);
    Btn_Cancel->setPicture(Pictures::Draw(Pictures::Kind::Cancel, 18));
    connect(Btn_OK, &FlatButton::clicked, this, &GsdmlFileNameDialog::Btn_OK_Click);
    connect(Btn_Cancel, &FlatButton::clicked, this, &QDialog::reject);

    L_XML_Fix1->setText(Gsdml::fixedPart1());
    L_XML_Fix1->adjustSize();
    setStartDate(QDate::currentDate());
    retranslate();
}

// The window's type is Tahoma; where it is missing, a face of like width
// keeps the first fixed part within its 163 pixels.
void GsdmlFileNameDialog::useNarrowFont()
{
    const QString family = UiFont::firstInstalled(
        {QStringLiteral("Tahoma"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans")});
    if (family.isEmpty())
        return;
    QFont f = font();
    f.setFamily(family);
    setFont(f);
}

QLabel *GsdmlFileNameDialog::addLabel(const QString &name, int left, int top)
{
    auto *label = new QLabel(this);
    label->setObjectName(name);
    label->move(left, top);
    return label;
}

void GsdmlFileNameDialog::setStartDate(const QDate &date)
{
    m_startDate = date;
    L_XML_Fix2->setText(Gsdml::fixedPart2(date));
    L_XML_Fix2->adjustSize();
}

void GsdmlFileNameDialog::retranslate()
{
    setWindowTitle(UComon::Text(188));
    L_SW_Desc->setText(UComon::Text(189));
    const std::pair<QLabel *, int> labels[] = {
        {L_Select_Name, 190}, {L_FixPart_1, 191}, {L_UsedPart, 192}, {L_FixPart_2, 193}};
    for (const auto &[label, row] : labels) {
        label->setText(UComon::Text(row));
        label->adjustSize();
    }
    Btn_OK->setText(UComon::Text(194));
    Btn_Cancel->setText(UComon::Text(195));
}

void GsdmlFileNameDialog::Btn_OK_Click()
{
    nameFileXml = Gsdml::fileName(E_XML_User->text(), m_startDate);
    accept();
}
