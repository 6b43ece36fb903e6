#include "widgets/GridTableView.h"
#include "widgets/TextCellDelegate.h"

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
    void gridPaintsAsTheTableView_data();
    void gridPaintsAsTheTableView();
};

namespace {

QImage paintCell(const QStyledItemDelegate &delegate, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    QImage image(option.rect.size() + QSize(4, 4), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    delegate.paint(&painter, option, index);
    return image;
}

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
    QTest::newRow("empty") << "" << left << none << true << false;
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
    option.initFrom(&view);
    option.widget = &view;
    option.rect = QRect(2, 2, 96, 18);
    option.state = QStyle::State_Enabled | QStyle::State_Active | QStyle::State(state);
    option.showDecorationSelected = true;
    option.textElideMode = Qt::ElideRight;

    const QModelIndex index = model.index(0, 0);
    const QStyledItemDelegate style;
    const TextCellDelegate fast;
    QCOMPARE(paintCell(fast, option, index), paintCell(style, option, index));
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
    for (QTableView *view : {&qtView, static_cast<QTableView *>(&gridView)}) {
        view->setModel(&model);
        view->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        view->setWordWrap(false);
        view->setColumnWidth(2, 70);  // too narrow: the text is elided
        view->setColumnHidden(4, true);
        view->setRowHidden(3, true);
        view->verticalHeader()->setDefaultSectionSize(19);
        if (headersHidden) {
            view->verticalHeader()->hide();
            view->horizontalHeader()->hide();
        }
        view->setCurrentIndex(model.index(5, 1));
        view->selectionModel()->select(model.index(6, 3), QItemSelectionModel::Select);
        view->resize(420, 300);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        if (scrolled) {
            view->verticalScrollBar()->setValue(7);
            view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
        }
    }
    QCOMPARE(gridView.grab().toImage(), qtView.grab().toImage());
}

QTEST_MAIN(TstGridPainting)
#include "tst_gridpainting.moc"
