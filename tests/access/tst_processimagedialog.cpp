/*
 * Tests the process-image dialog as a user meets it: tooltips on its map view, clicks on bytes and
 * findings, the totals line, reloads from a new table or a saved project, exports, and the main
 * window's button that opens it. init builds a fresh dialog for each test from the guide table and
 * 64/32 byte areas, and cleanup deletes it. The tests find widgets by object name, raise tooltips
 * with a synthetic QHelpEvent, click with QTest, and watch requestActivated, which carries the
 * list and a zero-based row. Save and open paths are queued on the test message service before the
 * button that asks for them is clicked.
 */
#include "TestContext.h"
#include "access/AccessFile.h"
#include "access/ui/ProcessImageDialog.h"
#include "access/ui/ProcessImageView.h"
#include "comm/ParGenFile.h"
#include "shell/MainWindow.h"
#include "widgets/FlatButton.h"

#include <QDir>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

namespace {

// Fills a blank row with slave 1 and address 100, varying only type, count, byte position, start
// bit and mnemonic. The tooltips expect "Slave 1" and "address 100".
AccessRow request(const QString &type, const QString &count, const QString &position, const QString &bit,
                  const QString &mnemonic)
{
    AccessRow row = blankAccessRow();
    row.slaveId = "1";
    row.type = type;
    row.address = "100";
    row.nPoint = count;
    row.position = position;
    row.bit = bit;
    row.mnemonic = mnemonic;
    return row;
}

// The guide's example: 4 registers read at byte 0, a disabled coil
// request, "Set points" written from byte 0 where the poll field lies.
AccessTable guideTable()
{
    AccessTable table;
    // Set to "N", this row takes no bytes but still counts as read row 2, which is why "Valves" is
    // named "Modbus Read row 3".
    AccessRow alarms = request("Coil Status", "8", "8", "0", "Alarm coils (spare)");
    alarms.enable = "N";
    // Input use: the 4 registers take bytes 0 to 7, and the 3 coils from bit 9.6 take 9.6, 9.7 and
    // 10.0. That gives 10 used bytes out of 64, as totalsLine expects.
    table.read = {request("Holding Register", "4", "0", "", "Temperatures zone 1-4"), alarms,
                  request("Coil Status", "3", "9", "6", "Valves")};
    // Two registers at byte 0 take output bytes 0 to 3, the same byte 0 that holds the poll field.
    table.write = {request("Holding Register", "2", "0", "", "Set points")};
    return table;
}

ProcessImageSettings guideSettings()
{
    ProcessImageSettings settings;
    // 64 input bytes and 32 output bytes, the sizes the totals line reports.
    settings.sizes = AreaSizes{64, 32};
    // The poll field holds one bit for each of the 4 rows (3 read, 1 write, the disabled one
    // included), so it fits in output byte 0.
    settings.pollFieldByte = 0;
    return settings;
}

// Sends a ToolTip help event at a widget point, with its global position, straight to the view,
// then returns the tooltip text if one is visible, or an empty string otherwise.
QString toolTipAt(QWidget *view, QPoint point)
{
    QHelpEvent help(QEvent::ToolTip, point, view->mapToGlobal(point));
    QCoreApplication::sendEvent(view, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

}  // namespace

class TstProcessImageDialog : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void hoverNamesTheRequest();
    void clickEmitsTheRow();
    void findingSelectsItsRequest();
    void totalsLine();
    void followsEveryNewTable();
    void showsTheSavedProject();
    void exportsTheListAndThePicture();
    void mainWindowOpensTheSavedProject();

private:
    // Owned by the test and deleted in cleanup in reverse order: the dialog uses the context, and
    // the context's paths lie in the folder.
    QTemporaryDir *m_dir = nullptr;
    TestContext *m_test = nullptr;
    ProcessImageDialog *m_dialog = nullptr;
    ProcessImageView *m_view = nullptr;
};

void TstProcessImageDialog::init()
{
    m_dir = new QTemporaryDir;
    m_test = new TestContext(m_dir->path());
    m_dialog = new ProcessImageDialog(m_test->context());
    m_dialog->setTable(guideTable(), guideSettings());
    m_dialog->show();
    // The window must be exposed so that byteRect returns laid-out geometry for the points below.
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    m_view = m_dialog->findChild<ProcessImageView *>("W_Map");
    QVERIFY(m_view);
}

void TstProcessImageDialog::cleanup()
{
    delete m_dialog;
    delete m_test;
    delete m_dir;
}

void TstProcessImageDialog::hoverNamesTheRequest()
{
    // Byte 5 lies inside bytes 0 to 7 of the first request.
    const QString temperatures = toolTipAt(m_view, m_view->byteRect(ProcessArea::Input, 5).center());
    QCOMPARE(temperatures, "Modbus Read row 1\nbytes 0 to 7\nSlave 1, Holding Register, address 100, count 4\n"
                           "Temperatures zone 1-4");

    // Byte 9 holds bits 6 and 7 of "Valves"; its bit 2 is free.
    const QRect valves = m_view->byteRect(ProcessArea::Input, 9);
    // The points assume each byte is drawn as eight equal slices with bit 0 leftmost. The right
    // edge is then bit 7, and left plus 2/8 of the width plus one is bit 2.
    QVERIFY(toolTipAt(m_view, QPoint(valves.right() - 1, valves.center().y())).startsWith("Modbus Read row 3\n"
                                                                                          "bits 9.6 to 10.0\n"));
    QCOMPARE(toolTipAt(m_view, QPoint(valves.left() + 2 * valves.width() / 8 + 1, valves.center().y())),
             "byte 9: free");

    // Byte 0 of the output area: both users, each with the finding.
    const QString shared = toolTipAt(m_view, m_view->byteRect(ProcessArea::Output, 0).center());
    QVERIFY2(shared.startsWith("Modbus Write row 1\nbytes 0 to 3\n"), qPrintable(shared));
    QVERIFY2(shared.contains("\n\nModbus poll field\nbyte 0\none bit for each of 4 polls\n"), qPrintable(shared));
    // The shared-byte finding is appended to the text of each of the two users, so it appears
    // twice.
    QCOMPARE(shared.count("share byte 0 of the output area"), 2);
}

void TstProcessImageDialog::clickEmitsTheRow()
{
    QSignalSpy spy(m_dialog, &ProcessImageDialog::requestActivated);
    // Output byte 2 belongs to write row 0. Input byte 20 is free and emits nothing. Input byte
    // 10's bit 0 belongs to read row 2, "Valves", so only two emissions arrive.
    QTest::mouseClick(m_view, Qt::LeftButton, {}, m_view->byteRect(ProcessArea::Output, 2).center());
    QTest::mouseClick(m_view, Qt::LeftButton, {}, m_view->byteRect(ProcessArea::Input, 20).center());  // free
    const QRect valves = m_view->byteRect(ProcessArea::Input, 10);
    QTest::mouseClick(m_view, Qt::LeftButton, {}, QPoint(valves.left() + 1, valves.center().y()));
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).value<AccessList>(), AccessList::Write);
    QCOMPARE(spy.at(0).at(1).toInt(), 0);
    QCOMPARE(spy.at(1).at(0).value<AccessList>(), AccessList::Read);
    QCOMPARE(spy.at(1).at(1).toInt(), 2);
}

void TstProcessImageDialog::findingSelectsItsRequest()
{
    auto *findings = m_dialog->findChild<QListWidget *>("LB_Findings");
    // The list is shown only because the map has findings.
    QVERIFY(findings && findings->isVisible());
    QCOMPARE(findings->count(), 2);
    QCOMPARE(findings->item(0)->text(), "Modbus Write row 1 and Modbus poll field share byte 0 of the output area");
    QSignalSpy spy(m_dialog, &ProcessImageDialog::requestActivated);
    // Items are clicked through the viewport at their visual rect. The overlap finding activates
    // its request row, write row 0.
    QTest::mouseClick(findings->viewport(), Qt::LeftButton, {}, findings->visualItemRect(findings->item(0)).center());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<AccessList>(), AccessList::Write);
    QCOMPARE(spy.at(0).at(1).toInt(), 0);
}

void TstProcessImageDialog::totalsLine()
{
    auto *totals = m_dialog->findChild<QLabel *>("L_Totals");
    QVERIFY(totals);
    // Totals are separated by a middle dot with two spaces on each side.
    QCOMPARE(totals->text(), QString("Input area: 10 bytes used, 54 free of 64  \u00b7  "
                                     "Output area: 4 bytes used, 28 free of 32  \u00b7  Findings: 2"));
}

void TstProcessImageDialog::followsEveryNewTable()
{
    AccessTable table = guideTable();
    // Moving the write to byte 4 puts it on bytes 4 to 7. Output use becomes poll byte 0 plus 4 to
    // 7, which is 5 bytes, and the overlap finding disappears.
    table.write[0].position = "4";
    m_dialog->setTable(table, guideSettings());
    QCOMPARE(m_dialog->findChild<QLabel *>("L_Totals")->text(),
             QString("Input area: 10 bytes used, 54 free of 64  \u00b7  "
                     "Output area: 5 bytes used, 27 free of 32  \u00b7  Findings: 1"));
    QVERIFY(toolTipAt(m_view, m_view->byteRect(ProcessArea::Output, 0).center()).startsWith("Modbus poll field\n"));

    table.write[0].position = "30";  // bytes 30 to 33: two past the end, shown after it
    m_dialog->setTable(table, guideSettings());
    // The view extends past the 32-byte area just far enough to draw bytes 32 and 33, and no
    // further.
    QVERIFY(m_view->byteRect(ProcessArea::Output, 33).isValid());
    QVERIFY(!m_view->byteRect(ProcessArea::Output, 34).isValid());
    QVERIFY(toolTipAt(m_view, m_view->byteRect(ProcessArea::Output, 33).center())
                .contains("ends at byte 33, past the end of the output area (32 bytes)"));
}

void TstProcessImageDialog::showsTheSavedProject()
{
    const QString folder = m_dir->filePath("line3");
    QVERIFY(QDir().mkpath(folder));
    const Project project = Project::fromFolder(folder);
    QString error;
    ParGenSet set = ParGenSet::defaults();
    // The input count goes to the output area and the output count to the input area, giving 64
    // input and 32 output bytes as in guideSettings.
    set[ParGenPar::MODBUS_MASTER_NB_IN] = "32";
    set[ParGenPar::MODBUS_MASTER_NB_OUT] = "64";
    set.setFlag(ParGenPar::PROFINET_ENABLE_MODBUS_POLLS, true);
    QVERIFY(writeParGenFile(project.parameterFile(), set, &error));
    QVERIFY(saveAccessFile(project.accessFile(), guideTable(), &error));
    m_dialog->showProject(project);
    // Both files read cleanly, so no load warning is shown.
    QVERIFY(!m_dialog->findChild<QLabel *>("L_Load_Warning")->isVisible());
    QCOMPARE(m_dialog->image().findings().size(), 2);

    // An unclosed XML document makes the load fail, and the warning label then names the access
    // file.
    QFile broken(project.accessFile());
    QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("<EtherNetIP_to_Modbus><Modbus_Read>");
    broken.close();
    m_dialog->showProject(project);
    auto *warning = m_dialog->findChild<QLabel *>("L_Load_Warning");
    QVERIFY(warning->isVisible());
    QVERIFY2(warning->text().contains(project.accessFile()), qPrintable(warning->text()));
}

void TstProcessImageDialog::exportsTheListAndThePicture()
{
    const QString csv = m_dir->filePath("list.csv");
    const QString png = m_dir->filePath("map.png");
    const QString svg = m_dir->filePath("map.svg");
    // Each queued name answers the next save question in order, so it must be queued before the
    // click that asks it.
    m_test->messages.queueSaveFileName(csv);
    m_dialog->findChild<FlatButton *>("Btn_Csv")->click();
    m_test->messages.queueSaveFileName(png);
    m_dialog->findChild<FlatButton *>("Btn_Png")->click();
    m_test->messages.queueSaveFileName(svg);
    m_dialog->findChild<FlatButton *>("Btn_Svg")->click();
    m_test->messages.queueSaveFileName(QString());  // cancelled: nothing written
    m_dialog->findChild<FlatButton *>("Btn_Csv")->click();
    // Neither the three saves nor the cancelled one raised a message.
    QCOMPARE(m_test->messages.takeRecords().size(), 0);

    QFile list(csv);
    QVERIFY(list.open(QIODevice::ReadOnly));
    // The first line is the io-list header, the same one ioListCsv writes in the map tests.
    QCOMPARE(list.readLine(), "area;byte;bit;list;row;slave;type;address;count;mnemonic;finding\n");
    const QImage picture(png);
    // The PNG has exactly the view's picture size.
    QCOMPARE(picture.size(), m_view->pictureSize());
    QFile drawing(svg);
    QVERIFY(drawing.open(QIODevice::ReadOnly));
    const QByteArray svgBytes = drawing.readAll();
    QVERIFY(svgBytes.contains("<svg"));

    // A folder in place of the file: the failure is told, naming the file.
    QVERIFY(QDir().mkpath(m_dir->filePath("taken.csv")));
    m_test->messages.queueSaveFileName(m_dir->filePath("taken.csv"));
    m_dialog->findChild<FlatButton *>("Btn_Csv")->click();
    const QList<MessageService::Record> records = m_test->messages.takeRecords();
    QCOMPARE(records.size(), 1);
    // A failed save is reported as the path followed by " was not saved: " and the reason.
    QVERIFY(records.at(0).text.startsWith(m_dir->filePath("taken.csv") + " was not saved: "));
}

void TstProcessImageDialog::mainWindowOpensTheSavedProject()
{
    QTemporaryDir folder;
    TestContext test(folder.path());
    MainWindow window(test.context());
    // Dialogs are created before the button is clicked; the button is looked up as a direct child
    // of the window.
    window.createDialogs();
    window.show();
    auto *button = window.findChild<FlatButton *>("Btn_Process_Image", Qt::FindDirectChildrenOnly);
    QVERIFY(button);
    QCOMPARE(button->text(), "Process Image");

    // With no project, the click raises exactly this error box and opens no dialog.
    test.session.setProject(std::nullopt);
    button->click();
    const QList<MessageService::Record> records = test.messages.takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.at(0).text, "Error! Project not Valid");

    const Project project = test.session.projectNamed("line3");
    QVERIFY(QDir().mkpath(project.folder()));
    QString error;
    QVERIFY(saveAccessFile(project.accessFile(), guideTable(), &error));
    test.openProject(project.folder());
    int findings = -1;
    // This fires inside the dialog's modal loop started by the click, reads the findings and
    // closes the dialog. Without a modal ProcessImageDialog, findings stays -1.
    QTimer::singleShot(0, [&] {
        if (auto *dialog = qobject_cast<ProcessImageDialog *>(QApplication::activeModalWidget())) {
            findings = int(dialog->image().findings().size());
            dialog->close();
        }
    });
    // The click returns only after the timer has closed the dialog.
    button->click();
    // No ParGen.xml: 512 bytes each way, no poll field; the disabled row
    // still shifts the numbering.
    QCOMPARE(findings, 1);
}

// A full QApplication is needed for the dialog, the main window and the tooltips.
QTEST_MAIN(TstProcessImageDialog)
#include "tst_processimagedialog.moc"
