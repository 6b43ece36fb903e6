#pragma once

#include "access/AccessTable.h"
#include "access/AreaSizes.h"
#include "widgets/FramedDialog.h"
#include "widgets/WindowContext.h"

#include <optional>

class AccessGridModel;
class FlatButton;
class ListDelegate;
class QLabel;
class QTabWidget;
class QTableView;

// The Set Modbus Access dialog: the read and the write requests of the
// active project in two grids, checked and saved to its access file. Every
// showing starts again from the project's files.
class AccessTableDialog : public FramedDialog {
    Q_OBJECT
public:
    explicit AccessTableDialog(const WindowContext &context, QWidget *parent = nullptr);

    // Re-applies the texts after a language change.
    void retranslate();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void onOkClicked();
    void onDeleteRowClicked();
    void onInsertRowClicked();
    void onCopyRowClicked();
    void onPasteRowClicked();
    void onExportCsvClicked();

    QTableView *createGrid(AccessGridModel *model, QWidget *page);
    void createButtons();
    void centreOnScreen();
    // The load warning, when there is one, over the grids.
    void layoutBody();

    // Blank grids, then the area sizes and the requests of the project.
    void reloadFromFiles();
    void loadAreaSizes();
    void loadRequests();

    // True when every enabled request passes; else shows the first failure.
    bool validateTable();
    // Asks before saving drops rows that hold data after the end of a list;
    // true when nothing would be lost or the user agrees.
    bool mayDropRowsAfterEnd();
    // Asks before replacing a file not read completely, then keeps the old
    // file as <name>.bak; false when the file must not be replaced now.
    bool mayReplaceIncompleteFile();
    // Escape: leaves at once, or asks first when the grids were changed.
    void leaveAskingAboutChanges();
    // The two grids as requests (all their rows).
    AccessTable table() const;

    AccessList shownList() const;
    QTableView *shownGrid() const;
    AccessGridModel *shownModel() const;
    int currentRow() const;  // from 0

    WindowContext m_context;
    QString m_parameterFile;  // both taken from the project at each showing
    QString m_accessFile;
    AreaSizes m_areaSizes;
    // The access file was found but not read completely at this showing.
    bool m_accessFileIncomplete = false;
    // The two grids as loaded, to tell whether the user changed them.
    AccessTable m_loadedTable;
    // The list whose grid gave the row clipboard since the dialog was shown.
    std::optional<AccessList> m_copiedList;

    QLabel *m_loadWarning = nullptr;  // what could not be read at this showing
    QTabWidget *m_listTabs = nullptr;
    QWidget *m_readPage = nullptr;
    QWidget *m_writePage = nullptr;
    QTableView *m_readGrid = nullptr;
    QTableView *m_writeGrid = nullptr;
    AccessGridModel *m_readModel = nullptr;
    AccessGridModel *m_writeModel = nullptr;
    ListDelegate *m_readPositionDelegate = nullptr;
    ListDelegate *m_writePositionDelegate = nullptr;
    FlatButton *m_okButton = nullptr;
    FlatButton *m_cancelButton = nullptr;
    FlatButton *m_deleteRowButton = nullptr;
    FlatButton *m_insertRowButton = nullptr;
    FlatButton *m_copyRowButton = nullptr;
    FlatButton *m_pasteRowButton = nullptr;
    FlatButton *m_exportCsvButton = nullptr;
};
