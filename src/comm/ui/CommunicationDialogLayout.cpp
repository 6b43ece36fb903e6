/*
 * Lays out the communication dialog's two stacked groups, PROFINET above Modbus master, at fixed
 * pixel positions, then places OK and Cancel beneath them and fixes the window size. layoutGroups
 * is the one place that computes heights: GB_PROFINET_Visible and GB_Modbus_Master_Visible decide
 * whether a group reaches down to its last row or shrinks to its caption line. The collapse and
 * expand handlers only toggle those flags and the affected controls, then call layoutGroups.
 * Window activation pulls the dialog back when its top edge is above y 0.
 */
#include "comm/ui/CommunicationDialog.h"

#include "foundation/UComon.h"
#include "comm/ui/GroupToggleButton.h"
#include "widgets/FlatButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int ClientWidth = 312;
constexpr int GroupLeft = 8;
constexpr int GroupWidth = 296;
constexpr int FirstGroupTop = 70;
constexpr int GroupGap = 6;
constexpr int CollapsedHeight = 26;
constexpr int GroupBottomMargin = 15;
constexpr int ButtonGap = 13;
constexpr int ClientBottomMargin = 54;

// Bottom edge in parent coordinates, used to stack each item below the one before it.
int bottomOf(const QWidget *w)
{
    return w->y() + w->height();
}

}  // namespace

void CommunicationDialog::placeProfinetRows()
{
    L_PROFINET_Port->move(16, 191);
    E_PORT->setGeometry(148, 188, 128, 21);
    L_PROFINET_Byte_IN->move(16, 279);
    E_NB_IN_PROFINET->setGeometry(147, 276, 126, 21);
    L_PROFINET_Byte_OUT->move(16, 313);
    E_NB_OUT_PROFINET->setGeometry(147, 310, 126, 21);
    CB_PROFINET_En_Diagnostic->setGeometry(16, 347, 97, 17);
    E_PROFINET_Diagnostic_Address->setGeometry(147, 344, 126, 21);
    CB_PROFINET_En_Modbus_Poll->setGeometry(16, 381, 131, 17);
    E_PROFINET_ModPolls_Address->setGeometry(147, 378, 126, 21);
    // Collapse and expand buttons share one spot in the caption line; the handlers keep just one
    // of each pair shown.
    Btn_PROFINET_Collapse->move(280, 10);
    Btn_PROFINET_Expande->move(280, 10);
}

void CommunicationDialog::placeModbusMasterRows()
{
    L_ModMaster_Stop->move(16, 126);
    CB_Stop_Modbus_Master->setGeometry(82, 123, 192, 22);
    L_ModMaster_EnableMode->move(16, 160);
    CB_ModMaster_EnableMode->setGeometry(82, 157, 192, 22);
    L_ModMaster_TO->move(16, 194);
    E_TO_Modbus_Master->setGeometry(148, 191, 126, 21);
    L_ModMaster_Idle->move(16, 228);
    E_CD_Modbus_Master->setGeometry(200, 225, 74, 21);
    Btn_Modbus_Master_Collapse->move(280, 10);
    Btn_Modbus_Master_Expande->move(280, 10);
}

void CommunicationDialog::layoutGroups()
{
    placeProfinetRows();
    // The port label follows the language from the next opening on.
    L_PROFINET_Port->setText(UComon::Text(151));
    // Resized after the text is set, so the label's width fits the wording of the current
    // language.
    L_PROFINET_Port->adjustSize();
    E_PORT->setEnabled(true);
    // Expanded, the group ends 15 pixels under its last edit, 378 + 21 + 15 = 414 high; collapsed
    // it is 26, the caption line only.
    const int profinetHeight = GB_PROFINET_Visible ? bottomOf(E_PROFINET_ModPolls_Address) + GroupBottomMargin
                                                   : CollapsedHeight;
    GB_PROFINET->setGeometry(GroupLeft, FirstGroupTop, GroupWidth, profinetHeight);
    GB_PROFINET->show();

    placeModbusMasterRows();
    const int modbusHeight = GB_Modbus_Master_Visible
                                 ? bottomOf(CB_Clear_data_PROFI_Fault_Modbus_Master) + GroupBottomMargin
                                 : CollapsedHeight;
    // Reads GB_PROFINET after its setGeometry, so the Modbus group starts 6 pixels under the new
    // height; with PROFINET collapsed that is 70 + 26 + 6 = 102.
    GB_Modbus_Master->setGeometry(GroupLeft, bottomOf(GB_PROFINET) + GroupGap, GroupWidth, modbusHeight);
    GB_Modbus_Master->show();

    const int buttonsTop = bottomOf(GB_Modbus_Master) + ButtonGap;
    Btn_OK->move(Btn_OK->x(), buttonsTop);
    Btn_Cancel->move(Btn_Cancel->x(), buttonsTop);
    // With both groups collapsed, the Modbus bottom is 102 + 26 = 128, the buttons sit at 141 and
    // the window is 128 + 54 = 182 high.
    setFixedSize(ClientWidth, bottomOf(GB_Modbus_Master) + ClientBottomMargin);
}

void CommunicationDialog::Btn_GB_Collapse(QObject *sender)
{
    // Any sender other than the PROFINET collapse button collapses the Modbus master group.
    const bool profinet = sender == Btn_PROFINET_Collapse;
    (profinet ? GB_PROFINET : GB_Modbus_Master)->resize(GroupWidth, CollapsedHeight);
    if (profinet) {
        L_PROFINET_IP_Add->hide();
        Btn_PROFINET_Collapse->hide();
        Btn_PROFINET_Expande->show();
        GB_PROFINET_Visible = false;
    } else {
        L_ModMaster_Serial->hide();
        CB_Serial_Modbus_Master->hide();
        Btn_Modbus_Master_Collapse->hide();
        Btn_Modbus_Master_Expande->show();
        GB_Modbus_Master_Visible = false;
    }
    layoutGroups();
}

void CommunicationDialog::Btn_GB_Expande(QObject *sender)
{
    if (sender == Btn_PROFINET_Expande) {
        L_PROFINET_IP_Add->show();
        Btn_PROFINET_Expande->hide();
        Btn_PROFINET_Collapse->show();
        GB_PROFINET_Visible = true;
    } else {
        L_ModMaster_Serial->show();
        CB_Serial_Modbus_Master->show();
        Btn_Modbus_Master_Expande->hide();
        Btn_Modbus_Master_Collapse->show();
        GB_Modbus_Master_Visible = true;
    }
    layoutGroups();
}

void CommunicationDialog::FormActivate()
{
    // Keeps the caption bar reachable when activation finds the window's top above the coordinate
    // origin.
    if (y() < 0)
        move(x(), 0);
}

bool CommunicationDialog::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return FramedDialog::event(event);
}
