#pragma once

#include "access/AccessTable.h"
#include "access/AreaSizes.h"
#include "platform/QxDialog.h"

class AccessGridModel;
class FlatButton;
class ListDelegate;
class QTabWidget;
class QTableView;

// The Set Modbus Access dialog: the read and the write requests of the
// active project in two grids, checked and saved to File_SetAccess.
class TFSetAccess : public QxDialog {
    Q_OBJECT
public:
    explicit TFSetAccess(QWidget *parent = nullptr);

    void Set_Lang();

    // Fresh load at every showing: blank grids, area sizes, the file.
    void FormShow();
    // True when every enabled request passes; else shows the first failure.
    bool Controllo_dati();
    // The two grids as requests (all their rows).
    AccessTable Table() const;

    // Row shifting in one grid; rows from 1.
    void Insert_Row(int Num_Row, QTableView *app_SGA, bool First_Enable);
    void Delete_Row(int Num_Row, QTableView *SGA);

    QTabWidget *PageControl1 = nullptr;
    QWidget *TS_Modbus_Read = nullptr;
    QWidget *TS_Modbus_Write = nullptr;
    QTableView *ACG_Modbus_Read = nullptr;
    QTableView *ACG_Modbus_Write = nullptr;
    FlatButton *Btn_OK = nullptr;
    FlatButton *Btn_Cancel = nullptr;
    FlatButton *Btn_DelRow = nullptr;
    FlatButton *Btn_InsRow = nullptr;
    FlatButton *Btn_CopyRow = nullptr;
    FlatButton *Btn_PasteRow = nullptr;
    FlatButton *Btn_Export_CSV = nullptr;

    AreaSizes Area_Sizes() const { return m_sizes; }
    bool Do_Copy_Read = false;
    bool Do_Copy_Write = false;

public slots:
    void bitbtn1Click();
    void Btn_DelRowClick();
    void Btn_InsertRowClick();
    void Btn_CopyRowClick();
    void Btn_PasteRowClick();
    void Btn_Export_CSVClick();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QTableView *createGrid(AccessGridModel *model, QWidget *page);
    void createButtons();
    void readAreaSizes();
    void loadAccessFile();
    void centreOnScreen();
    bool readTabShown() const;
    QTableView *activeGrid() const;
    int currentRow() const;  // from 1

    AccessGridModel *m_readModel = nullptr;
    AccessGridModel *m_writeModel = nullptr;
    ListDelegate *m_readPosition = nullptr;
    ListDelegate *m_writePosition = nullptr;
    AreaSizes m_sizes;
};
