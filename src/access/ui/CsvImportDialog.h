#pragma once

#include "access/AccessCsv.h"
#include "access/AreaSizes.h"
#include "widgets/FramedDialog.h"
#include "widgets/WindowContext.h"

#include <optional>

class FlatButton;
class QLabel;
class QTableWidget;

// What the user chose in the preview: the rows to import and how.
struct CsvImportChoice {
    AccessCsvMode mode = AccessCsvMode::Replace;
    QList<AccessRow> rows;
};

// The preview of a CSV import into one request list: every row read from
// the file (its line, its problems, its cells), and Replace / Append /
// Cancel. A refused row
// blocks the import: Replace and Append stay disabled and the row's
// problems are listed with it. Append is also disabled when the rows would
// not fit after the list's listLength rows.
//
// Object names: "TFCsvImport", the table "TW_Csv_Preview", the summary
// "L_Csv_Summary", the buttons "Btn_Replace", "Btn_Append", "Btn_Cancel".
class CsvImportDialog : public FramedDialog {
    Q_OBJECT
public:
    CsvImportDialog(const WindowContext &context, const QString &path, const AccessCsvImport &import,
                    qsizetype listLength, QWidget *parent = nullptr);

    // The button that closed the dialog; nullopt for Cancel or close.
    std::optional<AccessCsvMode> choice() const { return m_choice; }

    // The Import CSV step of the request table dialog: asks for a file
    // through the message service (openFileName), reads and parses it,
    // reports a file that cannot be read or used in an error box, else shows
    // the preview modally (exec). nullopt when nothing is to be imported.
    // Tests answer the file dialog with queueOpenFileName and the preview by
    // clicking its button from a zero-time single shot (the preview is
    // QApplication::activeModalWidget() while it is shown).
    static std::optional<CsvImportChoice> askAndPreview(const WindowContext &context, AccessList list,
                                                        const AreaSizes &sizes, qsizetype listLength,
                                                        QWidget *parent);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fillTable();
    void retranslate();
    void choose(AccessCsvMode mode);

    WindowContext m_context;
    QString m_path;
    AccessCsvImport m_import;
    qsizetype m_listLength = 0;
    std::optional<AccessCsvMode> m_choice;

    QLabel *m_summaryLabel = nullptr;
    QTableWidget *m_previewTable = nullptr;
    FlatButton *m_replaceButton = nullptr;
    FlatButton *m_appendButton = nullptr;
    FlatButton *m_cancelButton = nullptr;
};
