#pragma once

#include "access/AccessTable.h"
#include "access/AreaSizes.h"
#include "widgets/FramedDialog.h"

class AccessGridModel;
class FlatButton;
class ListDelegate;
class QTabWidget;
class QTableView;

// The Set Modbus Access dialog: the read and the write requests of the
// active project in two grids, checked and saved to fileSetAccess.
class AccessTableDialog : public FramedDialog {
    Q_OBJECT
public:
    explicit AccessTableDialog(QWidget *parent = nullptr);

    void retranslate();

    // Fresh load at every showing: blank grids, area sizes, the file.
    void FormShow();
    // True when every enabled request passes; else shows the first failure.
    bool validateValues();
    // The two grids as requests (all their rows).
    AccessTable Table() const;

    // Row shifting in one grid; rows from 1.
    void insertRow(int numRow, QTableView *app_SGA, bool firstEnable);
    void deleteRow(int numRow, QTableView *SGA);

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

    AreaSizes areaSizes() const { return m_sizes; }
    bool doCopyRead = false;
    bool doCopyWrite = false;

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
