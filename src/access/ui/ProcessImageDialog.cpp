/*
 * Draws a process-image map in a scroll area, with a line of totals, a list of findings and three
 * exports. A map arrives through setTable (built from an unsaved table and its settings),
 * showProject (loaded from the project's files, with a warning when they were read only in part)
 * or setImage directly. Each of these calls ensureBuilt first so the controls exist, and setImage
 * refreshes the view, the totals and the findings together. A click on a request in the view, or
 * on a finding that names one, emits requestActivated with its list and row. layoutBody stacks the
 * warning at the top and the findings and totals at the bottom, with the scroll area in between,
 * and showEvent fits the height to the picture.
 */
#include "access/ui/ProcessImageDialog.h"

#include "access/ProcessImageExport.h"
#include "access/ProcessImageTexts.h"
#include "access/ui/ProcessImageView.h"
#include "foundation/AtomicFile.h"
#include "foundation/Project.h"
#include "widgets/Controls.h"
#include "widgets/FlatButton.h"
#include "widgets/MessageService.h"
#include "widgets/Pictures.h"
#include "widgets/WindowLook.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QSvgGenerator>

namespace {

using namespace ProcessImageTexts;

constexpr int BodyMargin = 8;
constexpr int FindingsHeight = 76;
constexpr int TotalsHeight = 20;
constexpr int PictureSize = 20;
// The design size is the opening size and also the upper bound of the height that showEvent picks.
constexpr int DesignWidth = 760;
constexpr int DesignHeight = 700;

// Item data of a finding that names a request: its list and row.
constexpr int ListRole = Qt::UserRole;
// A stored list of -1 means the finding names no request, and a click on it does nothing.
constexpr int RowRole = Qt::UserRole + 1;

}  // namespace

ProcessImageDialog::ProcessImageDialog(const WindowContext &context, QWidget *parent)
    : FramedDialog(parent, QStringLiteral("TFProcessImage"), QSize(DesignWidth, DesignHeight), false)
    , m_context(context)
{
    // The window is not modal, so it can stay open beside the window that feeds it.
    setModal(false);
    setMinimumSize(560, 360);
    // Nothing is built yet, so only the title and the description are set here.
    retranslate();
}

void ProcessImageDialog::buildBody()
{
    // The warning starts hidden; only showProject shows it, for a malformed load, and setTable
    // hides it again.
    m_loadWarning = Controls::label(this, QStringLiteral("L_Load_Warning"), {BodyMargin, 0});
    m_loadWarning->setWordWrap(true);
    QPalette warning = m_loadWarning->palette();
    warning.setColor(QPalette::WindowText, QColor(176, 0, 0));
    m_loadWarning->setPalette(warning);
    m_loadWarning->hide();

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("SB_Map"));
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_view = new ProcessImageView(m_context.session().texts());
    WindowLook::applyBackground(m_view);
    m_scrollArea->setWidget(m_view);
    // The view keeps its own size rather than the viewport's, so a picture larger than the window
    // scrolls.
    m_scrollArea->setWidgetResizable(false);
    WindowLook::applyBackground(m_scrollArea->viewport());
    connect(m_view, &ProcessImageView::requestActivated, this, &ProcessImageDialog::requestActivated);

    m_totalsLabel = Controls::label(this, QStringLiteral("L_Totals"), {BodyMargin, 0});
    m_findingsList = new QListWidget(this);
    m_findingsList->setObjectName(QStringLiteral("LB_Findings"));
    // Both activation (Enter or a double click) and a single click select the finding's request.
    connect(m_findingsList, &QListWidget::itemActivated, this, &ProcessImageDialog::onFindingActivated);
    connect(m_findingsList, &QListWidget::itemClicked, this, &ProcessImageDialog::onFindingActivated);

    struct ButtonDef {
        FlatButton **button;
        const char *name;
        int left;
        Pictures::Kind picture;
        void (ProcessImageDialog::*onClicked)();
    };
    const ButtonDef buttons[] = {
        {&m_csvButton, "Btn_Csv", 18, Pictures::Kind::Export, &ProcessImageDialog::onCsvClicked},
        {&m_pngButton, "Btn_Png", 134, Pictures::Kind::Export, &ProcessImageDialog::onPngClicked},
        {&m_svgButton, "Btn_Svg", 250, Pictures::Kind::Export, &ProcessImageDialog::onSvgClicked},
    };
    for (const ButtonDef &def : buttons) {
        FlatButton *button = addPanelButton(QString::fromLatin1(def.name), def.left);
        button->setPicture(m_context.pictures().picture(def.picture, PictureSize));
        connect(button, &FlatButton::clicked, this, def.onClicked);
        *def.button = button;
    }
    m_closeButton = addPanelButton(QStringLiteral("Btn_Close"), DesignWidth - 128, true);
    m_closeButton->setPicture(m_context.pictures().picture(Pictures::Kind::Cancel, PictureSize));
    connect(m_closeButton, &FlatButton::clicked, this, &QDialog::close);

    retranslate();
    layoutBody();
}

QPixmap ProcessImageDialog::buttonPicture(int size)
{
    // A 3×3 grid of coloured byte cells on a transparent square, size pixels wide.
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const QColor cells[] = {QColor(120, 170, 230), QColor(120, 170, 230), QColor(245, 190, 90),
                            QColor(245, 190, 90),  QColor(214, 40, 40),   QColor(140, 200, 140),
                            QColor(255, 255, 255), QColor(255, 255, 255), QColor(255, 255, 255)};
    const qreal cell = size / 3.0;
    painter.setPen(QPen(QColor(31, 95, 168), 1));
    for (int i = 0; i < 9; ++i) {
        // With size 20 a cell is about 6.67 wide; cell 4 (column 1, row 1) starts at about 7.17
        // and is about 5.67 square, leaving a gap between neighbours.
        const QRectF rect((i % 3) * cell + 0.5, (i / 3) * cell + 0.5, cell - 1, cell - 1);
        painter.fillRect(rect, cells[i]);
        painter.drawRect(rect);
    }
    return picture;
}

void ProcessImageDialog::retranslate()
{
    setWindowTitle(m_context.text(Title));
    setDescription(m_context.text(Description));
    // Before buildBody the buttons and the view do not exist.
    if (!isBuilt())
        return;
    m_csvButton->setText(m_context.text(CsvButton));
    m_pngButton->setText(m_context.text(PngButton));
    m_svgButton->setText(m_context.text(SvgButton));
    m_closeButton->setText(m_context.text(CloseButton));
    // The map is copied first, because image() refers into the view that setImage replaces.
    const ProcessImageMap current = image();
    setImage(current);  // texts of the picture, the totals and the findings
}

void ProcessImageDialog::setImage(const ProcessImageMap &map)
{
    ensureBuilt();
    // The scroll position is read before the view takes the new map and is restored afterwards.
    const int scrolled = m_scrollArea->verticalScrollBar()->value();
    m_view->setImage(map);
    m_scrollArea->verticalScrollBar()->setValue(scrolled);  // an edit keeps the place in view
    m_totalsLabel->setText(totalsText());
    fillFindings();
}

void ProcessImageDialog::setTable(const AccessTable &table, const ProcessImageSettings &settings)
{
    ensureBuilt();
    m_loadWarning->hide();
    // A map built from a table does not come from files, so any warning from an earlier load is
    // hidden.
    setImage(ProcessImageMap::build(table, settings));
    layoutBody();
}

void ProcessImageDialog::showProject(const Project &project)
{
    ensureBuilt();
    m_projectFolder = project.folder();
    // The folder is kept for the exports. The map that could be read is shown even when the load
    // was malformed, with the error in the warning.
    const Loaded<ProcessImageMap> load = loadProcessImage(project);
    m_loadWarning->setVisible(load.malformed());
    m_loadWarning->setText(m_context.text(LoadIncomplete).arg(load.error));
    setImage(load.value);
    layoutBody();
}

const ProcessImageMap &ProcessImageDialog::image() const
{
    static const ProcessImageMap nothingShown;
    // Before buildBody there is no view, so a static empty map is returned; the reference stays
    // valid either way.
    return isBuilt() ? m_view->image() : nothingShown;
}

QString ProcessImageDialog::totalsText() const
{
    const ProcessImageMap &map = image();
    const int findings = int(map.findings().size());
    // The input totals, the output totals and the findings count are joined with middle dots; zero
    // findings gives the NoFindings text.
    return QStringList{areaTotals(map, ProcessArea::Input, m_context.session().texts()),
                       areaTotals(map, ProcessArea::Output, m_context.session().texts()),
                       findings ? m_context.text(FindingCount).arg(findings) : m_context.text(NoFindings)}
        .join(QStringLiteral("  \u00b7  "));
}

void ProcessImageDialog::fillFindings()
{
    m_findingsList->clear();
    const ProcessImageMap &map = image();
    for (const MapFinding &finding : map.findings()) {
        auto *item = new QListWidgetItem(findingText(map, finding, m_context.session().texts()), m_findingsList);
        item->setForeground(QColor(176, 0, 0));
        // The request a click on the finding selects: the first one it names.
        int list = -1;
        int row = -1;
        // user is checked before other, and the first of them that is a request fixes list and
        // row; a negative index names no user.
        for (int u : {finding.user, finding.other}) {
            if (u >= 0 && map.users().at(u).kind == MapUserKind::Request && list < 0) {
                list = int(map.users().at(u).list);
                row = map.users().at(u).row;
            }
        }
        // A NotPlaced finding takes its list and row from the finding itself, overriding any user
        // found above.
        if (finding.kind == FindingKind::NotPlaced) {
            list = int(finding.list);
            row = finding.row;
        }
        item->setData(ListRole, list);
        item->setData(RowRole, row);
    }
    // With no findings the list is hidden, and layoutBody gives its space to the scroll area.
    m_findingsList->setVisible(!map.findings().isEmpty());
    layoutBody();
}

void ProcessImageDialog::onFindingActivated(QListWidgetItem *item)
{
    const int list = item->data(ListRole).toInt();
    if (list >= 0)
        emit requestActivated(AccessList(list), item->data(RowRole).toInt());
}

void ProcessImageDialog::showEvent(QShowEvent *event)
{
    // Only a show started by the program resizes; a spontaneous show, such as a restore by the
    // window system, keeps the current size.
    if (!event->spontaneous()) {
        // Each opening takes the height the picture needs, up to the design
        // height: a small project opens small.
        const QRect body = bodyRect();
        // This is everything but the picture. For example, a 700-high window with a 600-high body
        // gives 100+16+20+4 = 140; a 300-high picture then asks for 442, which stays within the
        // 360 to 700 clamp.
        int chrome = height() - body.height() + 2 * BodyMargin + TotalsHeight + 4;
        if (m_findingsList->isVisibleTo(this))
            chrome += FindingsHeight + 4;
        if (m_loadWarning->isVisibleTo(this))
            chrome += m_loadWarning->sizeHint().height() + 4;
        resize(width(), std::clamp(chrome + m_view->pictureSize().height() + 2, minimumHeight(), DesignHeight));
    }
    FramedDialog::showEvent(event);
}

void ProcessImageDialog::resizeEvent(QResizeEvent *event)
{
    FramedDialog::resizeEvent(event);
    layoutBody();
}

void ProcessImageDialog::layoutBody()
{
    // resizeEvent can call this before buildBody, and a null findings list means the controls are
    // not built yet.
    if (!m_findingsList)
        return;
    const QRect body = bodyRect().adjusted(BodyMargin, BodyMargin, -BodyMargin, -BodyMargin);
    int top = body.top();
    if (m_loadWarning->isVisibleTo(this)) {
        m_loadWarning->setFixedWidth(body.width());
        m_loadWarning->adjustSize();
        m_loadWarning->move(body.left(), top);
        top += m_loadWarning->height() + 4;
    }
    // QRect's bottom is inclusive, so one is added to get the edge below the body.
    int bottom = body.bottom() + 1;
    if (m_findingsList->isVisibleTo(this)) {
        m_findingsList->setGeometry(body.left(), bottom - FindingsHeight, body.width(), FindingsHeight);
        bottom -= FindingsHeight + 4;
    }
    m_totalsLabel->setGeometry(body.left(), bottom - TotalsHeight, body.width(), TotalsHeight);
    bottom -= TotalsHeight + 4;
    // The scroll area gets whatever height is left between the top items and the bottom items,
    // never less than zero.
    m_scrollArea->setGeometry(body.left(), top, body.width(), std::max(0, bottom - top));
}

QString ProcessImageDialog::exportFolder() const
{
    // The folder of the project last shown comes first, then the session's project, then the home
    // folder.
    if (!m_projectFolder.isEmpty())
        return m_projectFolder;
    const std::optional<Project> &project = m_context.session().project();
    return project ? project->folder() : QDir::homePath();
}

QString ProcessImageDialog::exportBaseName() const
{
    return QDir(exportFolder()).dirName() + QStringLiteral("_process_image");
}

void ProcessImageDialog::saveExport(const QString &caption, const QString &fileName, const QString &filter,
                                    const std::function<QByteArray()> &bytes)
{
    const QString path = m_context.messages().saveFileName(this, caption, exportFolder(), fileName, filter);
    // An empty path means the save dialog was cancelled, and nothing is written.
    if (path.isEmpty())
        return;
    QString error;
    // The bytes are made only after a name is chosen; a failed write reports the path and the
    // error.
    if (!writeFileAtomically(path, bytes(), &error))
        m_context.messages().error(this, m_context.text(NotSaved).arg(path, error));
}

void ProcessImageDialog::onCsvClicked()
{
    saveExport(m_context.text(SaveCsvCaption), QDir(exportFolder()).dirName() + QStringLiteral("_io_list.csv"),
               QStringLiteral("CSV (*.csv)"),
               [this] { return ioListCsv(image(), m_context.session().texts()); });
}

void ProcessImageDialog::onPngClicked()
{
    saveExport(m_context.text(SavePictureCaption), exportBaseName() + QStringLiteral(".png"),
               QStringLiteral("PNG (*.png)"), [this] {
                   // The image has the picture's full size, not only the part in view. The
                   // painter's scope ends before the image is saved, so all drawing is finished by
                   // then.
                   QImage picture(m_view->pictureSize(), QImage::Format_RGB32);
                   {
                       QPainter painter(&picture);
                       m_view->paintPicture(painter, picture.rect());
                   }
                   QByteArray bytes;
                   QBuffer buffer(&bytes);
                   buffer.open(QIODevice::WriteOnly);
                   picture.save(&buffer, "PNG");
                   return bytes;
               });
}

void ProcessImageDialog::onSvgClicked()
{
    saveExport(m_context.text(SavePictureCaption), exportBaseName() + QStringLiteral(".svg"),
               QStringLiteral("SVG (*.svg)"), [this] {
                   QByteArray bytes;
                   QBuffer buffer(&bytes);
                   buffer.open(QIODevice::WriteOnly);
                   // The generator writes into the in-memory buffer, and the painter's scope ends
                   // before the bytes are returned so the generator can finish its output.
                   QSvgGenerator svg;
                   svg.setOutputDevice(&buffer);
                   svg.setSize(m_view->pictureSize());
                   svg.setViewBox(QRect(QPoint(0, 0), m_view->pictureSize()));
                   svg.setTitle(m_context.text(Title));
                   {
                       QPainter painter(&svg);
                       m_view->paintPicture(painter, QRect(QPoint(0, 0), m_view->pictureSize()));
                   }
                   return bytes;
               });
}
