/*
 * Previews the rows parsed from a CSV file for one request list and lets the user pick Replace or
 * Append, or cancel. askAndPreview drives the whole step: it asks for a file and parses it with
 * readAccessCsv. When the file cannot be read or has a file-level error, it shows an error box and
 * returns nullopt; otherwise it runs this dialog modally and returns the chosen mode with the
 * parsed rows. The constructor builds, fills and labels the table, then enables the buttons from
 * the parse result. choose stores the mode before accept, so choice() is set only by the two
 * import buttons.
 */
#include "access/ui/CsvImportDialog.h"

#include "access/AccessCsvTexts.h"
#include "access/AccessTexts.h"
#include "widgets/Controls.h"
#include "widgets/FlatButton.h"
#include "widgets/MessageService.h"
#include "widgets/Pictures.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

namespace {

constexpr int RowHeight = 22;
constexpr int PictureSize = 20;
constexpr int Margin = 8;
constexpr int SummaryHeight = 22;
// A refused row gets the pale tint across all its cells, and the cells its problems name get the
// stronger red on top of that.
const QColor RefusedColour(255, 224, 224);
const QColor FaultyCellColour(255, 160, 160);

// The line and problem columns come before the fields, so field c of accessFields sits in column c
// + FirstFieldColumn.
constexpr int LineColumn = 0;
constexpr int ProblemsColumn = 1;
constexpr int FirstFieldColumn = 2;

}  // namespace

CsvImportDialog::CsvImportDialog(const WindowContext &context, const QString &path,
                                 const AccessCsvImport &import, qsizetype listLength, QWidget *parent)
    : FramedDialog(parent, QStringLiteral("TFCsvImport"), QSize(1020, 520), false)
    , m_context(context)
    , m_path(path)
    , m_import(import)
    , m_listLength(listLength)
{
    // The position given here is only a start; resizeEvent places the label and the table inside
    // the body.
    m_summaryLabel = Controls::label(this, QStringLiteral("L_Csv_Summary"), {Margin, 0});
    m_previewTable = new QTableWidget(this);
    m_previewTable->setObjectName(QStringLiteral("TW_Csv_Preview"));
    m_previewTable->verticalHeader()->hide();
    m_previewTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_previewTable->verticalHeader()->setDefaultSectionSize(RowHeight);
    // The preview is read-only, and a click selects a whole row.
    m_previewTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_previewTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_previewTable->setWordWrap(false);

    // Each entry receives its created button through the pointer, so the connections below can use
    // the members.
    const struct {
        FlatButton **button;
        const char *name;
        int left;
        Pictures::Kind picture;
    } buttons[] = {
        {&m_replaceButton, "Btn_Replace", 18, Pictures::Kind::Ok},
        {&m_appendButton, "Btn_Append", 134, Pictures::Kind::Insert},
        {&m_cancelButton, "Btn_Cancel", 250, Pictures::Kind::Cancel},
    };
    for (const auto &def : buttons) {
        FlatButton *button = addPanelButton(QString::fromLatin1(def.name), def.left);
        button->setPicture(m_context.pictures().picture(def.picture, PictureSize));
        *def.button = button;
    }
    // Replace and Append go through choose, which records the mode before accepting; Cancel
    // rejects and leaves m_choice empty.
    connect(m_replaceButton, &FlatButton::clicked, this, [this] { choose(AccessCsvMode::Replace); });
    connect(m_appendButton, &FlatButton::clicked, this, [this] { choose(AccessCsvMode::Append); });
    connect(m_cancelButton, &FlatButton::clicked, this, &CsvImportDialog::reject);

    // fillTable sets the column count that the header titles in retranslate then label.
    fillTable();
    retranslate();
    const bool acceptable = m_import.acceptable();
    m_replaceButton->setEnabled(acceptable);
    // Append also needs room after the existing rows: with listLength 100 and 30 rows read, it is
    // enabled only when AccessMaxRows is at least 130.
    m_appendButton->setEnabled(acceptable && m_listLength + m_import.rows.size() <= AccessMaxRows);
}

void CsvImportDialog::fillTable()
{
    // Line and problems first, where a refused row is seen without scrolling.
    const QList<AccessField> &fields = accessFields(m_import.list);
    const TextTable &texts = m_context.session().texts();
    m_previewTable->setColumnCount(int(fields.size()) + FirstFieldColumn);
    m_previewTable->setRowCount(int(m_import.rows.size()));
    // Each preview row holds the file line, the problems (two spaces apart in the cell, one per
    // line in the tooltip) and the field texts.
    for (int r = 0; r < m_import.rows.size(); ++r) {
        const AccessCsvRow &row = m_import.rows.at(r);
        QStringList problems;
        for (const AccessCsvProblem &problem : row.problems)
            problems.append(accessCsvProblemText(m_import.list, problem, texts));
        m_previewTable->setItem(r, LineColumn, new QTableWidgetItem(QString::number(row.line)));
        auto *problemCell = new QTableWidgetItem(problems.join(QStringLiteral("  ")));
        problemCell->setToolTip(problems.join(u'\n'));
        m_previewTable->setItem(r, ProblemsColumn, problemCell);
        for (int c = 0; c < fields.size(); ++c)
            m_previewTable->setItem(r, c + FirstFieldColumn, new QTableWidgetItem(row.row.field(fields.at(c))));
        // A row that is not refused keeps the default colours, even when its problems column lists
        // something.
        if (!row.refused())
            continue;
        // The whole row is tinted first so that the faulty cells painted next keep their stronger
        // colour.
        for (int c = 0; c < m_previewTable->columnCount(); ++c)
            m_previewTable->item(r, c)->setBackground(RefusedColour);
        for (const AccessCsvProblem &problem : row.problems) {
            // A problem whose field is not among the list's fields gets index -1 here, which marks
            // the Problems column.
            QTableWidgetItem *cell = m_previewTable->item(r, int(fields.indexOf(problem.field)) + FirstFieldColumn);
            cell->setBackground(FaultyCellColour);
            cell->setToolTip(problems.join(u'\n'));
        }
    }
    // Widths are in pixels; the Type column is wider than the other fields.
    m_previewTable->setColumnWidth(LineColumn, 50);
    m_previewTable->setColumnWidth(ProblemsColumn, 360);
    for (int c = 0; c < fields.size(); ++c)
        m_previewTable->setColumnWidth(c + FirstFieldColumn, fields.at(c) == AccessField::Type ? 115 : 64);
}

void CsvImportDialog::retranslate()
{
    using namespace AccessCsvTexts;
    const QString listName =
        m_context.text(m_import.list == AccessList::Read ? AccessTexts::ReadTab : AccessTexts::WriteTab);
    setWindowTitle(m_context.text(PreviewTitle));
    setDescription(m_context.text(PreviewDescription).arg(QDir::toNativeSeparators(m_path), listName));
    m_replaceButton->setText(m_context.text(ReplaceButton));
    m_appendButton->setText(m_context.text(AppendButton));
    m_cancelButton->setText(m_context.text(AccessTexts::CancelButton));

    QStringList titles{m_context.text(LineTitle), m_context.text(ProblemsTitle)};
    for (AccessField f : accessFields(m_import.list))
        titles.append(m_context.text(accessTitleText(m_import.list, f)));
    m_previewTable->setHorizontalHeaderLabels(titles);

    // The summary gives the row count, plus the refused count when there is one. The too-many note
    // is added only when nothing is refused, the one case in which the room check alone decides
    // whether Append is enabled.
    const qsizetype refused = m_import.refusedRows();
    QString summary = refused == 0
                          ? m_context.text(RowsRead).arg(m_import.rows.size())
                          : m_context.text(RowsRefused).arg(m_import.rows.size()).arg(refused);
    if (refused == 0 && m_listLength + m_import.rows.size() > AccessMaxRows) {
        summary += u' '
                   + m_context.text(AppendTooMany)
                         .arg(QString::number(m_listLength), QString::number(m_import.rows.size()),
                              QString::number(AccessMaxRows));
    }
    m_summaryLabel->setText(summary);
}

void CsvImportDialog::resizeEvent(QResizeEvent *event)
{
    FramedDialog::resizeEvent(event);
    const QRect body = bodyRect();
    // The summary takes the top of the body, and the table fills the rest below it after a 4-pixel
    // gap.
    m_summaryLabel->setGeometry(Margin, body.top() + 2, body.width() - 2 * Margin, SummaryHeight);
    m_previewTable->setGeometry(body.left(), body.top() + SummaryHeight + 4, body.width(),
                                body.height() - SummaryHeight - 4);
}

void CsvImportDialog::choose(AccessCsvMode mode)
{
    m_choice = mode;
    accept();
}

std::optional<CsvImportChoice> CsvImportDialog::askAndPreview(const WindowContext &context, AccessList list,
                                                              const AreaSizes &sizes, qsizetype listLength,
                                                              QWidget *parent)
{
    MessageService &messages = context.messages();
    const std::optional<Project> &project = context.session().project();
    // The file dialog opens in the project's folder when there is a project, else with an empty
    // start folder.
    const QString path = messages.openFileName(parent, context.text(AccessCsvTexts::PreviewTitle),
                                               project ? project->folder() : QString(),
                                               QStringLiteral("CSV File (*.csv);;All Files (*)"));
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty())
        return std::nullopt;
    const TextTable &texts = context.session().texts();
    QString readError;
    const std::optional<AccessCsvImport> import = readAccessCsv(path, list, sizes, texts, &readError);
    // nullopt means the file could not be read and readError tells why; a set error means it was
    // read but cannot be used as a whole.
    if (!import) {
        messages.error(parent, context.text(AccessCsvTexts::ReadFailed).arg(path, readError));
        return std::nullopt;
    }
    if (import->error != AccessCsvError::None) {
        messages.error(parent, accessCsvErrorMessage(path, *import, texts));
        return std::nullopt;
    }
    CsvImportDialog preview(context, path, *import, listLength, parent);
    // A closed or cancelled preview gives nullopt, as does an accept without a chosen mode.
    if (preview.exec() != QDialog::Accepted || !preview.choice())
        return std::nullopt;
    return CsvImportChoice{*preview.choice(), import->accessRows()};
}
