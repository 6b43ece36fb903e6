#pragma once

#include "access/AccessFile.h"
#include "access/AccessTable.h"
#include "access/AreaSizes.h"
#include "access/ProcessImageMap.h"
#include "foundation/ReadAhead.h"
#include "widgets/FramedDialog.h"
#include "widgets/WindowContext.h"

#include <functional>
#include <optional>

class AccessFailureList;
class AccessGridModel;
class AccessGridView;
class FlatButton;
class ListDelegate;
class ProcessImageDialog;
class RequestProbeDialog;
class QLabel;
class QTabWidget;
class QTableView;
class QUndoStack;
struct AccessFailure;

// The Set Modbus Access dialog: the read and the write requests of the
// active project in two grids, checked and saved to its access file. Every
// showing starts again from the project's files.
//
// Besides the row buttons the grids take spreadsheet keys: Ctrl+C copies
// the selected block as tab-separated text, Ctrl+V pastes such a block at
// the current cell (all of it or, when a cell does not fit its column,
// nothing), Delete clears the selected cells, Ctrl+D fills the selection
// down from its first row, Ctrl+Z undoes and Ctrl+Y / Ctrl+Shift+Z redoes
// any change of this showing.
class AccessTableDialog : public FramedDialog {
    Q_OBJECT
public:
    explicit AccessTableDialog(const WindowContext &context, QWidget *parent = nullptr);

    // Re-applies the texts after a language change.
    void retranslate();

    // The two lists as edited (all their rows), saved or not.
    AccessTable currentTable() const;
    // Shows the list's tab, selects the request's row (from 0) and scrolls
    // to it.
    void selectRequest(AccessList list, int row);

signals:
    // After every change of the grids: an edit, an undo or redo, a load.
    void tableEdited();

protected:
    void buildBody() override;
    // Starts reading the access file while the controls are built.
    void beginFirstShowing() override;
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
    void onImportCsvClicked();
    // Sends the request of the current row of the shown list, as it stands
    // in the grid, once on a serial port, with the saved serial settings.
    void onTestClicked();
    void onProcessImageClicked();
    // Counts the findings of the process image of the grids as they stand,
    // and hands the grids to the map window when it is open.
    void updateProcessImage();
    void createProcessImageCorner();

    // The spreadsheet keys; false for any other key.
    bool handleEditingKey(const QKeyEvent *event);
    void copyBlock();
    void pasteBlock();
    void clearBlock();
    void fillDown();
    // Runs change on the model as one undoable step, whatever it edits.
    void recordAsOneChange(AccessGridModel *model, const std::function<void()> &change);

    AccessGridView *createGrid(AccessGridModel *model, QWidget *page);
    // Makes the write grid the first time its tab is shown.
    void ensureWriteGrid();
    static void showFirstCell(AccessGridView *grid);
    void createButtons();
    void centreOnScreen();
    // The window height at which a grid shows ShownRows rows.
    int openingHeight() const;
    // The load warning, when there is one, over the grids.
    void layoutBody();

    // Blank grids, then the area sizes and the requests of the project.
    void reloadFromFiles();
    void loadAreaSizes();
    void loadRequests();

    // True when every enabled request passes; else shows the first failure,
    // marks every failing cell and lists every failing row.
    bool validateTable();
    void showFailures(const QList<AccessFailure> &failures);
    // Shows the list's tab and selects one cell; row from 0.
    void showCell(AccessList list, int row, AccessField field);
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
    AccessGridView *shownGrid() const;
    AccessGridModel *shownModel() const;
    AccessGridView *gridOf(AccessList list) const;
    AccessGridModel *modelOf(AccessList list) const;
    int currentRow() const;  // from 0
    // The first and last selected rows of the shown grid (from 0), or the
    // current row twice.
    std::pair<int, int> selectedRows() const;
    // The title of a grid column as shown.
    QString columnTitle(int column) const;

    WindowContext m_context;
    ReadAhead<AccessLoad> m_readAhead;  // the first showing's read of the access file
    QString m_parameterFile;  // both taken from the project at each showing
    QString m_accessFile;
    AreaSizes m_areaSizes;
    // What the process-image map needs of ParGen.xml, read at each showing.
    ProcessImageSettings m_imageSettings;
    // The access file was found but not read completely at this showing.
    bool m_accessFileIncomplete = false;
    // The two grids as loaded, to tell whether the user changed them.
    AccessTable m_loadedTable;
    // The list whose grid gave the row clipboard since the dialog was shown.
    std::optional<AccessList> m_copiedList;

    QLabel *m_loadWarning = nullptr;  // what could not be read at this showing
    QLabel *m_findingsLabel = nullptr;          // findings of the process image
    FlatButton *m_processImageButton = nullptr;
    ProcessImageDialog *m_processImageDialog = nullptr;  // made at its first opening
    RequestProbeDialog *m_probeDialog = nullptr;         // made at the first Test
    QTabWidget *m_listTabs = nullptr;
    QWidget *m_readPage = nullptr;
    QWidget *m_writePage = nullptr;
    AccessGridView *m_readGrid = nullptr;
    AccessGridView *m_writeGrid = nullptr;  // made when its tab is first shown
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
    FlatButton *m_importCsvButton = nullptr;
    FlatButton *m_testButton = nullptr;
    AccessFailureList *m_failureList = nullptr;  // after a refused OK
    QUndoStack *m_undoStack = nullptr;           // both grids, cleared at each load
};
