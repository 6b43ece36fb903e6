#pragma once

#include "FindPart.h"
#include "TestSteps.h"

#include "advanced/ui/AdvancedFunctionsDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

// The Advance Functions page driven as a user drives it: its tabs, buttons,
// edits and the Write Status drop-down found by their names and worked
// with the mouse and the keyboard. A failing step fails the test; callers
// wrap the calls in STEP().
class AdvancedPageUser {
public:
    void setPage(const QWidget *page) { m_page = page; }

    QString cell(const QString &grid, int row, int column) const
    {
        return findPart<QTableView>(m_page, grid)->model()->index(row, column).data().toString();
    }

    void openTab(const QString &pageName) const
    {
        auto *tabs = findPart<QTabWidget>(m_page, QStringLiteral("PageControl1"));
        auto *target = findPart<QWidget>(m_page, pageName);
        QTabBar *bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabs->indexOf(target)).center());
        QCOMPARE(tabs->currentWidget(), target);
    }

    void click(const QString &buttonName) const
    {
        auto *button = findPart<QAbstractButton>(m_page, buttonName);
        QVERIFY2(button->isVisible() && button->isEnabled(), qPrintable(buttonName));
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Selects all of an edit's text and types over it.
    static void typeInto(QWidget *edit, const QString &text)
    {
        QVERIFY(edit);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    void type(const QString &editName, const QString &text) const
    {
        auto *edit = findPart<QLineEdit>(m_page, editName);
        STEP(typeInto(edit, text));
        QCOMPARE(edit->text(), text);
    }

    // Moves a drop-down to an item with the arrow keys.
    static void choose(QComboBox *combo, int item)
    {
        QVERIFY(combo);
        combo->setFocus();
        for (int i = 0; i < 4 && combo->currentIndex() != item; ++i)
            QTest::keyClick(combo, combo->currentIndex() < item ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(combo->currentIndex(), item);
    }

    // Picks an item of the Write Status drop-down of a row (from 0): click
    // the cell, F2, arrow keys, Enter; the choice is in the grid once
    // committed (queued).
    void chooseWriteStatus(int row, int item) const
    {
        const int column = AdvancedFunctionsDialog::WriteStatusColumn;
        auto *grid = findPart<QTableView>(m_page, QStringLiteral("ACG"));
        const QModelIndex target = grid->model()->index(row, column);
        grid->scrollTo(target);
        if (grid->currentIndex() != target)
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(target).center());
        QTest::keyClick(grid, Qt::Key_F2);
        auto *editor = qobject_cast<QComboBox *>(QApplication::focusWidget());
        STEP(choose(editor, item));
        const QString chosen = editor->currentText();
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(cell(QStringLiteral("ACG"), row, column), chosen, 5000);
    }

private:
    const QWidget *m_page = nullptr;
};
