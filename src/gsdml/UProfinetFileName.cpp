/*
 * Builds the window in which the user names the GSDML file: the fixed first part, an edit box for
 * the user's part, the dated fixed second part, and OK and Cancel buttons. The constructor lays
 * everything out once through FormCreate. Set_Start_Date replaces both the date shown and the date
 * used. Pressing OK builds Name_File_XML from the box's text and that date, then closes with
 * accept.
 */
#include "gsdml/UProfinetFileName.h"

#include "app/UComon.h"
#include "gsdml/UProfinetXML.h"
#include "platform/FlatButton.h"
#include "platform/Pictures.h"
#include "platform/UiFont.h"

#include <QLabel>
#include <QLineEdit>

TFProfinetFileName::TFProfinetFileName(QWidget *parent)
    : QxDialog(parent, QStringLiteral("TFProfinetFileName"), QSize(540, 205), true)
{
    // All controls exist once the constructor returns, so Set_Lang and Set_Start_Date can be
    // called on them straight away.
    FormCreate();
}

void TFProfinetFileName::FormCreate()
{
    L_SW_Code->setText(UComon::Code_SW);
    // The font is chosen before any label is made and sized, so each adjustSize below measures its
    // text in that face.
    Use_Narrow_Font();
    L_Select_Name = Add_Label(QStringLiteral("L_Select_Name"), 16, 70);
    L_FixPart_1 = Add_Label(QStringLiteral("L_FixPart_1"), 16, 107);
    L_XML_Fix1 = Add_Label(QStringLiteral("L_XML_Fix1"), 16, 126);
    L_UsedPart = Add_Label(QStringLiteral("L_UsedPart"), 179, 107);
    L_FixPart_2 = Add_Label(QStringLiteral("L_FixPart_2"), 447, 107);
    L_XML_Fix2 = Add_Label(QStringLiteral("L_XML_Fix2"), 447, 126);
    E_XML_User = new QLineEdit(this);
    E_XML_User->setObjectName(QStringLiteral("E_XML_User"));
    E_XML_User->setGeometry(179, 123, 267, 21);

    Btn_OK = Add_Panel_Button(QStringLiteral("Btn_OK"), 16);
    Btn_OK->setPicture(Pictures::Draw(Pictures::Kind::Ok, 18));
    Btn_Cancel = Add_Panel_Button(QStringLiteral("Btn_Cancel"), 134);
    Btn_Cancel->setPicture(Pictures::Draw(Pictures::Kind::Cancel, 18));
    connect(Btn_OK, &FlatButton::clicked, this, &TFProfinetFileName::Btn_OK_Click);
    connect(Btn_Cancel, &FlatButton::clicked, this, &QDialog::reject);

    // The first fixed part depends on neither the date nor the language, so it is set only once.
    L_XML_Fix1->setText(UProfinetXML::Fixed_Part_1());
    L_XML_Fix1->adjustSize();
    // Shows today's date in the second fixed part; a test may set another date afterwards.
    Set_Start_Date(QDate::currentDate());
    Set_Lang();
}

// The window's type is Tahoma; where it is missing, a face of like width
// keeps the first fixed part within its 163 pixels.
void TFProfinetFileName::Use_Narrow_Font()
{
    const QString family = UiFont::First_Installed(
        {QStringLiteral("Tahoma"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans")});
    // When none of the four faces is installed, the window keeps the font it has.
    if (family.isEmpty())
        return;
    QFont f = font();
    f.setFamily(family);
    setFont(f);
}

QLabel *TFProfinetFileName::Add_Label(const QString &name, int left, int top)
{
    auto *label = new QLabel(this);
    label->setObjectName(name);
    label->move(left, top);
    return label;
}

void TFProfinetFileName::Set_Start_Date(const QDate &date)
{
    m_startDate = date;
    L_XML_Fix2->setText(UProfinetXML::Fixed_Part_2(date));
    L_XML_Fix2->adjustSize();
}

void TFProfinetFileName::Set_Lang()
{
    setWindowTitle(UComon::Text(188));
    L_SW_Desc->setText(UComon::Text(189));
    // Pairs each caption with its text row; adjustSize lets each label grow to fit the translated
    // text.
    const std::pair<QLabel *, int> labels[] = {
        {L_Select_Name, 190}, {L_FixPart_1, 191}, {L_UsedPart, 192}, {L_FixPart_2, 193}};
    for (const auto &[label, row] : labels) {
        label->setText(UComon::Text(row));
        label->adjustSize();
    }
    Btn_OK->setText(UComon::Text(194));
    Btn_Cancel->setText(UComon::Text(195));
}

void TFProfinetFileName::Btn_OK_Click()
{
    // The box's text goes in untrimmed, and a blank box gives the name with no user part.
    Name_File_XML = UProfinetXML::File_Name(E_XML_User->text(), m_startDate);
    accept();
}
