/*
 * Each test draws the same model with one of the grid classes and with Qt's stock class under the
 * same options, then compares the two images with QCOMPARE or QVERIFY2. paintCell runs the cell
 * tests on a bare delegate. gridPaintsAsTheTableView builds a QTableView and a GridTableView with
 * identical settings and compares whole widget grabs, headers and scroll bars included. The
 * activation test counts paint events through a PaintCounter event filter, not through pixels. The
 * _data functions give one row for each case, and Qt runs the test with the same name once per
 * row.
 */
#include "PaintCounter.h"
#include "widgets/GridTableView.h"
#include "widgets/TextCellDelegate.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>

// The grids paint their cells and grid lines themselves, for speed; what
// they paint must be what Qt's own table view and item painting give,
// pixel for pixel, or the windows would change under the users.
class TstGridPainting : public QObject {
    Q_OBJECT
private slots:
    void cellPaintsAsTheStyle_data();
    void cellPaintsAsTheStyle();
    void repeatedTextPaintsAsTheStyleInEveryCell();
    void gridPaintsAsTheTableView_data();
    void gridPaintsAsTheTableView();
    void activationRepaintsOnlyWhatItChanges_data();
    void activationRepaintsOnlyWhatItChanges();
};

namespace {

// Paints one cell into a white RGB32 image 4 px wider and taller than the cell. The cell rect
// starts at (2,2), so a 96×18 cell lands in a 100×22 image with a 2 px white margin on every side.
// Any pixel a delegate draws outside option.rect is compared as well.
QImage paintCell(const QStyledItemDelegate &delegate, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    QImage image(option.rect.size() + QSize(4, 4), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    delegate.paint(&painter, option, index);
    return image;
}

// Makes a rows × columns model that mixes the cases the grids must handle. Column 2 holds long
// text, "Holding Register r". Column 1 is right aligned. The other columns hold r*7+c, so row 3,
// column 0 reads "21". Each cell where r+c is a multiple of 9 gets a pink background, for example
// (0,0), (4,5) and (9,0).
void fillModel(QStandardItemModel &model, int rows, int columns)
{
    model.setRowCount(rows);
    model.setColumnCount(columns);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            auto *item = new QStandardItem(c == 2 ? QStringLiteral("Holding Register %1").arg(r)
                                                  : QString::number(r * 7 + c));
            if (c == 1)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if ((r + c) % 9 == 0)
                item->setBackground(QColor(255, 160, 160));
            model.setItem(r, c, item);
        }
    }
}

}  // namespace

void TstGridPainting::cellPaintsAsTheStyle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("state");  // added to State_Enabled | State_Active
    QTest::addColumn<bool>("background");
    QTest::addColumn<bool>("checkBox");  // left to the style

    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    const int none = QStyle::State_None;
    QTest::newRow("plain") << "Holding Register" << left << none << false << false;
    QTest::newRow("right aligned") << "40001" << int(Qt::AlignRight | Qt::AlignVCenter) << none << false << false;
    QTest::newRow("top centred") << "7" << int(Qt::AlignHCenter | Qt::AlignTop) << none << false << false;
    QTest::newRow("too long: elided") << "A description far longer than the cell is wide" << left << none << false
                                      << false;
    QTest::newRow("selected") << "Y" << left << int(QStyle::State_Selected) << false << false;
    QTest::newRow("selected with focus") << "125" << left << int(QStyle::State_Selected | QStyle::State_HasFocus)
                                         << false << false;
    QTest::newRow("focus") << "Coil Status" << left << int(QStyle::State_HasFocus) << false << false;
    QTest::newRow("marked cell") << "70000" << left << none << true << false;
    // An empty text with a background checks that the fill is still painted when there is no text
    // to lay out.
    QTest::newRow("empty") << "" << left << none << true << false;
    // QChar::LineSeparator splits the text into two lines, so the delegate's multi-line layout
    // must match the style's.
    QTest::newRow("two lines") << QStringLiteral("a") + QChar(QChar::LineSeparator) + QStringLiteral("b") << left
                               << none << false << false;
    QTest::newRow("check box") << "x" << left << none << false << true;
}

void TstGridPainting::cellPaintsAsTheStyle()
{
    QFETCH(QString, text);
    QFETCH(int, alignment);
    QFETCH(int, state);
    QFETCH(bool, background);
    QFETCH(bool, checkBox);

    QStandardItemModel model(1, 1);
    auto *item = new QStandardItem(text);
    item->setTextAlignment(Qt::Alignment(alignment));
    if (background)
        item->setBackground(QColor(255, 160, 160));
    if (checkBox) {
        item->setCheckable(true);
        item->setCheckState(Qt::Checked);
    }
    model.setItem(0, 0, item);

    QTableView view;
    QStyleOptionViewItem option;
    // initFrom takes palette, font, direction and state from a real table view. Setting widget
    // lets style queries see that view, so both delegates paint as they would inside a table.
    option.initFrom(&view);
    option.widget = &view;
    option.rect = QRect(2, 2, 96, 18);
    // Enabled and Active are always set, so the selected rows are painted with the active
    // Highlight colour.
    option.state = QStyle::State_Enabled | QStyle::State_Active | QStyle::State(state);
    option.showDecorationSelected = true;
    option.textElideMode = Qt::ElideRight;

    const QModelIndex index = model.index(0, 0);
    const QStyledItemDelegate style;
    const TextCellDelegate fast;
    // Both images come from the same option and index. Only the delegate differs, so any
    // difference lies in TextCellDelegate's painting.
    QCOMPARE(paintCell(fast, option, index), paintCell(style, option, index));
}

// One delegate keeps the glyphs of each text it laid out: the same text in
// a cell of another width, alignment, font, direction or elision must not
// be drawn with the glyphs laid out for the first cell.
void TstGridPainting::repeatedTextPaintsAsTheStyleInEveryCell()
{
    QStandardItemModel model(1, 1);
    model.setItem(0, 0, new QStandardItem(QStringLiteral("Holding Register")));
    const QModelIndex index = model.index(0, 0);
    QTableView view;
    QStyleOptionViewItem plain;
    plain.initFrom(&view);
    plain.widget = &view;
    plain.rect = QRect(2, 2, 120, 18);
    plain.state = QStyle::State_Enabled | QStyle::State_Active;
    plain.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    plain.textElideMode = Qt::ElideRight;

    // Six copies of one option, each changed in one property: cell 1 is narrower and elides, cell
    // 2 is right aligned, cell 3 is bold and cell 4 is right to left. Cell 5 is cell 1 eliding on
    // the left instead.
    QList<QStyleOptionViewItem> cells(6, plain);
    cells[1].rect.setWidth(60);  // elided
    cells[2].displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    cells[3].font.setBold(true);
    cells[4].direction = Qt::RightToLeft;
    cells[5] = cells[1];
    cells[5].textElideMode = Qt::ElideLeft;

    const QStyledItemDelegate style;
    const TextCellDelegate fast;
    // The second round paints every cell again after all of them have been laid out once. If
    // glyphs kept for one cell were reused in a cell they do not fit, the images would differ in
    // round 1 after cell 0, or in round 2.
    for (int round = 0; round < 2; ++round) {
        for (qsizetype i = 0; i < cells.size(); ++i) {
            // QVERIFY2 names the cell and round in the failure message, which a plain image
            // comparison would not report.
            QVERIFY2(paintCell(fast, cells.at(i), index) == paintCell(style, cells.at(i), index),
                     qPrintable(QStringLiteral("cell %1, round %2").arg(i).arg(round)));
        }
    }
}

void TstGridPainting::gridPaintsAsTheTableView_data()
{
    QTest::addColumn<bool>("scrolled");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<bool>("headersHidden");

    QTest::newRow("top left") << false << false << false;
    QTest::newRow("scrolled both ways") << true << false << false;
    QTest::newRow("right to left") << false << true << false;
    QTest::newRow("headers hidden, scrolled") << true << false << true;
}

void TstGridPainting::gridPaintsAsTheTableView()
{
    QFETCH(bool, scrolled);
    QFETCH(bool, rightToLeft);
    QFETCH(bool, headersHidden);

    QStandardItemModel model;
    fillModel(model, 60, 8);
    QTableView qtView;
    GridTableView gridView;
    // Both views get the same calls in the same order. The static_cast gives the initializer list
    // a single element type.
    for (QTableView *view : {&qtView, static_cast<QTableView *>(&gridView)}) {
        view->setModel(&model);
        view->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        view->setWordWrap(false);
        // The narrow column, the hidden column and the hidden row check that the grid skips hidden
        // sections and elides text just as QTableView does.
        view->setColumnWidth(2, 70);  // too narrow: the text is elided
        view->setColumnHidden(4, true);
        view->setRowHidden(3, true);
        view->verticalHeader()->setDefaultSectionSize(19);
        if (headersHidden) {
            view->verticalHeader()->hide();
            view->horizontalHeader()->hide();
        }
        // The current index and a separate selected cell make both the focus look and the
        // highlight appear in the compared images.
        view->setCurrentIndex(model.index(5, 1));
        view->selectionModel()->select(model.index(6, 3), QItemSelectionModel::Select);
        view->resize(420, 300);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        // Scrolling happens after show, so both views lay out first. The horizontal bar goes to
        // its maximum, which reaches the last columns in both views.
        if (scrolled) {
            view->verticalScrollBar()->setValue(7);
            view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
        }
    }
    // A grab covers the whole widget, frame, headers and scroll bars included, so these must match
    // too, not only the cells.
    QCOMPARE(gridView.grab().toImage(), qtView.grab().toImage());
}

void TstGridPainting::activationRepaintsOnlyWhatItChanges_data()
{
    QTest::addColumn<bool>("inactiveLooksDifferent");
    QTest::newRow("one look") << false;
    QTest::newRow("inactive selection grey") << true;
}

// An item view repaints all its cells when its window is activated or
// deactivated; the grids do so only when their palette tells the two
// states apart.
void TstGridPainting::activationRepaintsOnlyWhatItChanges()
{
    QFETCH(bool, inactiveLooksDifferent);

    QStandardItemModel model;
    fillModel(model, 20, 4);
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(48, 140, 198));
    // Each inactive brush is copied from the active group, so the two states look the same. In the
    // second data row only the inactive Highlight then differs.
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = QPalette::ColorRole(role);
        palette.setBrush(QPalette::Inactive, r, palette.brush(QPalette::Active, r));
    }
    if (inactiveLooksDifferent)
        palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(160, 160, 160));
    QWidget window;
    window.setPalette(palette);
    auto *grid = new GridTableView(&window);
    grid->setModel(&model);
    grid->resize(300, 200);
    grid->setFocusPolicy(Qt::NoFocus);  // a focus change would repaint the current cell
    QWidget other;
    for (QWidget *w : {&window, &other}) {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
    // The window is made inactive before the counter is installed. The paints from showing and
    // deactivating are therefore not counted; only those that activation causes are.
    QApplication::setActiveWindow(&other);
    QTRY_VERIFY(!window.isActiveWindow());

    PaintCounter counter;
    // Paints are counted on the cell viewport and on both header viewports, since activation could
    // repaint any of the three.
    for (QWidget *area : {grid->viewport(), grid->horizontalHeader()->viewport(), grid->verticalHeader()->viewport()})
        area->installEventFilter(&counter);
    QApplication::setActiveWindow(&window);
    QTRY_VERIFY(window.isActiveWindow());
    QTest::qWait(50);  // a repaint is posted; let it come
    // With one look, no paint at all is allowed. With a grey inactive selection, at least one
    // paint must come.
    QCOMPARE(counter.paints > 0, inactiveLooksDifferent);
}

QTEST_MAIN(TstGridPainting)
#include "tst_gridpainting.moc"
