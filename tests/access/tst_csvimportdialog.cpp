// The CSV import preview as a user meets it: the file asked through the
// message service, the preview answered by clicking its buttons.

#include "AccessTestFiles.h"
#include "TestContext.h"
#include "access/AccessCsv.h"
#include "access/ui/CsvImportDialog.h"
#include "widgets/FlatButton.h"

#include <QApplication>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

// Registers AccessCsvMode with the meta-type system so the data-driven column "mode" can carry it
// and QFETCH can read it back.
Q_DECLARE_METATYPE(AccessCsvMode)

namespace {

// Title row of the Modbus Read columns: semicolon separated and CRLF ended, with a trailing
// semicolon. Each row below fills the same columns in the same order.
const QByteArray ReadTitles =
    "Enable;Slave ID;Type;Address;NPoint;Poll Time;Max Error;Position;Start Bit;Swap;Swap Word;Mnemonic;\r\n";
const QByteArray GoodRow = "Y;1;Holding Register;0;10;1000;3;0;;N;N;first;\r\n";
// The mnemonic is quoted because it holds the separator; buttonsGiveTheChoice checks that it
// arrives as the single field "sec;ond".
const QByteArray OtherRow = "N;2;Coil Status;8;1;100;0;4;3;N;N;\"sec;ond\";\r\n";
// The Type is none of the four accepted names, so the parser refuses this row and the preview
// blocks both import buttons.
const QByteArray BadTypeRow = "Y;3;Holding Regs;0;10;1000;3;0;;N;N;bad;\r\n";

// Filled by the timer lambda in answerPreview. When no preview ever opens, the defaults stay as
// they are: shown false and rows -1. The file-fault test relies on this.
struct PreviewSeen {
    bool shown = false;
    int rows = -1;
    bool replaceEnabled = false;
    bool appendEnabled = false;
    QString summary;
    // Column 1 of each preview row in order: an empty string for an accepted row, or the refusal
    // text for a refused one.
    QStringList problemCells;
};

// Once the preview is shown: notes what it shows, clicks `button`, and
// clicks Cancel should the preview still be open (a disabled button).
void answerPreview(const QString &button, PreviewSeen *seen)
{
    // A zero-delay single shot only fires once an event loop runs. That happens inside the
    // preview's modal loop within askAndPreview, so the answer must be armed before askAndPreview
    // is called. If no modal CsvImportDialog is active when it fires, it returns and leaves `seen`
    // untouched.
    QTimer::singleShot(0, [button, seen] {
        auto *preview = qobject_cast<CsvImportDialog *>(QApplication::activeModalWidget());
        if (!preview)
            return;
        seen->shown = true;
        // The found children are not null-checked, so the object names here must match the ones
        // the dialog gives its widgets.
        const auto *table = preview->findChild<QTableWidget *>(QStringLiteral("TW_Csv_Preview"));
        seen->rows = table->rowCount();
        for (int r = 0; r < table->rowCount(); ++r)
            seen->problemCells.append(table->item(r, 1)->text());
        seen->replaceEnabled = preview->findChild<FlatButton *>(QStringLiteral("Btn_Replace"))->isEnabled();
        seen->appendEnabled = preview->findChild<FlatButton *>(QStringLiteral("Btn_Append"))->isEnabled();
        seen->summary = preview->findChild<QLabel *>(QStringLiteral("L_Csv_Summary"))->text();
        // A click on a disabled FlatButton does nothing, so the preview stays open. The Cancel
        // fallback below then closes it, which stops askAndPreview from waiting forever.
        QTest::mouseClick(preview->findChild<FlatButton *>(button), Qt::LeftButton);
        if (preview->isVisible())
            QTest::mouseClick(preview->findChild<FlatButton *>(QStringLiteral("Btn_Cancel")), Qt::LeftButton);
    });
}

}  // namespace

class TstCsvImportDialog : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void buttonsGiveTheChoice_data();
    void buttonsGiveTheChoice();
    void refusedRowBlocksTheImport();
    void appendIsOffWhenTheRowsDoNotFit();
    void fileFaultsShowABoxAndNoPreview_data();
    void fileFaultsShowABoxAndNoPreview();

private:
    // Created fresh in init and released in cleanup, so each test function and each data row
    // starts from an empty temporary folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestContext> m_test;
    QString m_csv;
};

void TstCsvImportDialog::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // The test context is rooted at a "program" path inside the temporary folder.
    m_test = std::make_unique<TestContext>(m_dir->filePath(QStringLiteral("program")));
    m_csv = m_dir->filePath(QStringLiteral("rows.csv"));
}

void TstCsvImportDialog::cleanup()
{
    // A modal widget still open here means a preview was never answered or closed.
    QVERIFY(!QApplication::activeModalWidget());
    // The context goes first because its paths lie inside m_dir, which is removed next.
    m_test.reset();
    m_dir.reset();
}

void TstCsvImportDialog::buttonsGiveTheChoice_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<AccessCsvMode>("mode");
    QTest::newRow("replace") << "Btn_Replace" << true << AccessCsvMode::Replace;
    QTest::newRow("append") << "Btn_Append" << true << AccessCsvMode::Append;
    // This mode is never compared, because the test returns as soon as no choice is expected.
    QTest::newRow("cancel") << "Btn_Cancel" << false << AccessCsvMode::Replace;
}

void TstCsvImportDialog::buttonsGiveTheChoice()
{
    QFETCH(QString, button);
    QFETCH(bool, chosen);
    QFETCH(AccessCsvMode, mode);
    QVERIFY(writeBytes(m_csv, ReadTitles + GoodRow + OtherRow));
    // The message service's next open-file question answers with this path instead of showing a
    // real file dialog.
    m_test->messages.queueOpenFileName(m_csv);
    PreviewSeen seen;
    answerPreview(button, &seen);
    const std::optional<CsvImportChoice> choice =
        CsvImportDialog::askAndPreview(m_test->context(), AccessList::Read, AreaSizes{}, 10, nullptr);
    QVERIFY(seen.shown);
    QCOMPARE(seen.rows, 2);
    QVERIFY(seen.replaceEnabled);
    QVERIFY(seen.appendEnabled);
    QCOMPARE(seen.summary, QStringLiteral("2 rows read."));
    QCOMPARE(seen.problemCells, (QStringList{QString(), QString()}));
    QCOMPARE(choice.has_value(), chosen);
    // A readable file raises no message box on any of the three buttons.
    QVERIFY(m_test->messages.takeRecords().isEmpty());
    if (!chosen)
        return;
    QCOMPARE(choice->mode, mode);
    // The choice carries exactly what parseAccessCsv yields for the same bytes.
    QCOMPARE(choice->rows, parseAccessCsv(ReadTitles + GoodRow + OtherRow, AccessList::Read, AreaSizes{}).accessRows());
    QCOMPARE(choice->rows.at(1).mnemonic, QStringLiteral("sec;ond"));
}

void TstCsvImportDialog::refusedRowBlocksTheImport()
{
    QVERIFY(writeBytes(m_csv, ReadTitles + GoodRow + BadTypeRow));
    m_test->messages.queueOpenFileName(m_csv);
    PreviewSeen seen;
    answerPreview(QStringLiteral("Btn_Replace"), &seen);
    const std::optional<CsvImportChoice> choice =
        CsvImportDialog::askAndPreview(m_test->context(), AccessList::Read, AreaSizes{}, 0, nullptr);
    QVERIFY(seen.shown);
    // The Replace click was ignored on a disabled button, and the fallback Cancel produced no
    // choice.
    QVERIFY(!choice);
    QVERIFY(!seen.replaceEnabled);
    QVERIFY(!seen.appendEnabled);
    QCOMPARE(seen.summary,
             QStringLiteral("2 rows read; 1 refused. Nothing can be imported until the file is corrected."));
    QCOMPARE(seen.problemCells.at(0), QString());
    QCOMPARE(seen.problemCells.at(1), QStringLiteral("!! [Modbus Read] Type must be Coil Status or Input Status "
                                                     "or Holding Register or Input Register"));
}

void TstCsvImportDialog::appendIsOffWhenTheRowsDoNotFit()
{
    // Three rows are imported. 510 + 3 = 513 passes 512, so Append turns off, while Replace of 3
    // rows still fits.
    QVERIFY(writeBytes(m_csv, ReadTitles + GoodRow + OtherRow + GoodRow));
    m_test->messages.queueOpenFileName(m_csv);
    PreviewSeen seen;
    answerPreview(QStringLiteral("Btn_Append"), &seen);
    const std::optional<CsvImportChoice> choice =
        CsvImportDialog::askAndPreview(m_test->context(), AccessList::Read, AreaSizes{}, 510, nullptr);
    QVERIFY(seen.shown);
    QVERIFY(!choice);
    QVERIFY(seen.replaceEnabled);
    QVERIFY(!seen.appendEnabled);
    QVERIFY(seen.summary.endsWith(
        QStringLiteral("The list holds 510 rows; with the 3 rows imported it would pass the 512 rows a list holds.")));
}

void TstCsvImportDialog::fileFaultsShowABoxAndNoPreview_data()
{
    QTest::addColumn<bool>("write");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fileName");  // empty: the file dialog is cancelled
    QTest::addColumn<QString>("box");       // start of the error box; empty: none
    QTest::newRow("file dialog cancelled") << false << QByteArray() << QString() << QString();
    // Nothing is written, so rows.csv does not exist when it is asked for.
    QTest::newRow("missing file") << false << QByteArray() << "rows.csv" << "could not be read: the file does not exist";
    QTest::newRow("no title row") << true << QByteArray("\r\nY;1\r\n") << "rows.csv"
                                  << "has no title row: its first line is blank.";
    QTest::newRow("unknown columns") << true << QByteArray("A;B\r\n1;2\r\n") << "rows.csv"
                                     << "names no column of the list Modbus Read.";
}

void TstCsvImportDialog::fileFaultsShowABoxAndNoPreview()
{
    QFETCH(bool, write);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fileName);
    QFETCH(QString, box);
    if (write)
        QVERIFY(writeBytes(m_csv, bytes));
    // An empty name stands for a cancelled file dialog. Otherwise the name lies in the temporary
    // folder, and "rows.csv" there equals m_csv, which the error box must name.
    m_test->messages.queueOpenFileName(fileName.isEmpty() ? QString() : m_dir->filePath(fileName));
    PreviewSeen seen;
    // A Cancel answer is armed even though no preview is expected. A preview opened in error would
    // set seen.shown and fail below.
    answerPreview(QStringLiteral("Btn_Cancel"), &seen);
    const std::optional<CsvImportChoice> choice =
        CsvImportDialog::askAndPreview(m_test->context(), AccessList::Read, AreaSizes{}, 0, nullptr);
    QVERIFY(!choice);
    QCoreApplication::processEvents();  // the single shot finds no preview to answer
    QVERIFY(!seen.shown);
    const QList<MessageService::Record> records = m_test->messages.takeRecords();
    if (box.isEmpty()) {
        QVERIFY(records.isEmpty());
        return;
    }
    // Exactly one box, with the Error icon, whose text holds the expected start and the file's
    // path.
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.constFirst().icon, MessageService::Icon::Error);
    QVERIFY2(records.constFirst().text.contains(box), qPrintable(records.constFirst().text));
    QVERIFY(records.constFirst().text.contains(m_csv));
}

// A full QApplication is needed because the dialog and its widgets are real.
QTEST_MAIN(TstCsvImportDialog)
#include "tst_csvimportdialog.moc"
