/*
 * Shows one project's update log in a read-only table. setProject records which project, and each
 * show by the program lays out the body, refreshes the texts and rereads the log file through
 * readUpdateLog. Rows are filled newest first, and column widths are fitted to content for logs of
 * usual length. The status line under the table gives the file path, an empty or no-project note,
 * or the read error.
 */
#include "update/ui/UpdateLogDialog.h"

#include "update/UpdateLog.h"
#include "update/ui/UpdateTexts.h"
#include "widgets/FlatButton.h"
#include "widgets/Pictures.h"

#include <QHeaderView>
#include <QLabel>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTableWidget>

#include <algorithm>

namespace {

// Layout values in pixels. FittedRows bounds the log length for which columns are fitted to their
// content, and MaxColumnWidth caps each fitted column except the last.
constexpr int Margin = 16;
constexpr int StatusHeight = 20;
constexpr int PictureSize = 18;
constexpr int FittedRows = 500;
constexpr int MaxColumnWidth = 280;

}  // namespace

UpdateLogDialog::UpdateLogDialog(const WindowContext &context, QWidget *parent)
    : FramedDialog(parent, QStringLiteral("TFUpdateLog"), QSize(760, 380), false)
    , m_context(context)
{
    m_logTable = new QTableWidget(0, UpdateLogColumns, this);
    m_logTable->setObjectName(QStringLiteral("TW_UpdateLog"));
    m_logTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_logTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_logTable->verticalHeader()->setVisible(false);
    m_logTable->horizontalHeader()->setStretchLastSection(true);
    m_logTable->setWordWrap(false);
    m_statusLabel = new QLabel(this);
    m_statusLabel->setObjectName(QStringLiteral("L_LogStatus"));
    m_closeButton = addPanelButton(QStringLiteral("Btn_Close"), 760 - 126, true);
    m_closeButton->setPicture(m_context.pictures().picture(Pictures::Kind::Cancel, PictureSize));
    m_closeButton->setDefault(true);
    connect(m_closeButton, &FlatButton::clicked, this, &QDialog::accept);
    // Called here so the window has texts before its first show, though the description's project
    // name stays empty until setProject is called.
    retranslate();
}

void UpdateLogDialog::setProject(const QString &name, const QString &folder)
{
    m_projectName = name;
    m_projectFolder = folder;
}

void UpdateLogDialog::retranslate()
{
    using namespace UpdateTexts;
    setWindowTitle(m_context.text(LogTitle));
    setDescription(m_context.text(LogDescription).arg(m_projectName));
    m_logTable->setHorizontalHeaderLabels({m_context.text(LogTimeColumn), m_context.text(LogAddressColumn),
                                           m_context.text(LogProjectColumn), m_context.text(LogLoadedColumn),
                                           m_context.text(LogResultColumn)});
    m_closeButton->setText(m_context.text(LogCloseButton));
}

void UpdateLogDialog::showEvent(QShowEvent *event)
{
    FramedDialog::showEvent(event);
    // A show from the window system, such as restoring a minimised window, keeps the rows; only a
    // show by the program rereads the log and picks up a project set since the last showing.
    if (event->spontaneous())
        return;
    placeBody();
    retranslate();
    loadRows();
}

void UpdateLogDialog::resizeEvent(QResizeEvent *event)
{
    FramedDialog::resizeEvent(event);
    placeBody();
}

void UpdateLogDialog::placeBody()
{
    const QRect body = bodyRect();
    // The table fills the body between the side margins and leaves room for the status line below
    // it: a body 300 high gives a table 300 - 20 - 16 = 264 high.
    m_logTable->setGeometry(Margin, body.top() + 8, width() - 2 * Margin, body.height() - StatusHeight - 16);
    m_statusLabel->setGeometry(Margin, m_logTable->geometry().bottom() + 4, width() - 2 * Margin, StatusHeight);
}

void UpdateLogDialog::loadRows()
{
    using namespace UpdateTexts;
    m_logTable->setRowCount(0);
    if (m_projectFolder.isEmpty()) {
        m_statusLabel->setText(m_context.text(LogNoProject));
        return;
    }
    const QString path = updateLogFile(m_projectFolder);
    const Loaded<QList<UpdateLogEntry>> log = readUpdateLog(path);
    const QList<UpdateLogEntry> &rows = log.value;
    m_logTable->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        // The list is read from its end, so with three entries row 0 holds entry 2 and row 2 holds
        // entry 0.
        const UpdateLogEntry &e = rows[rows.size() - 1 - i];  // newest first
        const QString cells[UpdateLogColumns] = {e.time, e.deviceAddress, e.project, e.loaded, e.result};
        for (int c = 0; c < UpdateLogColumns; ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            item->setToolTip(cells[c]);
            m_logTable->setItem(i, c, item);
        }
    }
    // Fitting the columns measures every cell: only for a log of usual length.
    if (rows.size() <= FittedRows) {
        m_logTable->resizeColumnsToContents();
        // A long cell is cut (its hint shows it whole) so the result stays in view.
        for (int c = 0; c < UpdateLogColumns - 1; ++c)
            m_logTable->setColumnWidth(c, std::min(m_logTable->columnWidth(c), MaxColumnWidth));
    }
    // Whatever rows log.value holds stay in the table even when the file was malformed; the status
    // line then gives the file and the reason.
    if (log.malformed())
        m_statusLabel->setText(m_context.text(LogNotRead).arg(path, log.error));
    else if (rows.isEmpty())
        m_statusLabel->setText(m_context.text(LogEmpty));
    else
        m_statusLabel->setText(path);
}
