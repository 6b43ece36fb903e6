#include "DiskFixtures.h"
#include "foundation/ReadAhead.h"

#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>

class TstReadAhead : public QObject {
    Q_OBJECT
private slots:
    void handsOverOnlyTheReadStartedForItsKey();
    void readsOnAnotherThreadAndIsWaitedFor();
};

namespace {

ReadAhead<QByteArray>::Read readOf(const QString &path)
{
    return [path] { return DiskFixtures::readAll(path); };
}

}  // namespace

// A read started ahead is handed over once and only for its key: any other
// request, or a second one, is read there and then, so nothing stale is
// taken for a file.
void TstReadAhead::handsOverOnlyTheReadStartedForItsKey()
{
    QTemporaryDir dir;
    const QString first = dir.filePath("first");
    const QString second = dir.filePath("second");
    QVERIFY(DiskFixtures::writeRaw(first, "one"));
    QVERIFY(DiskFixtures::writeRaw(second, "two"));

    ReadAhead<QByteArray> ahead;
    QCOMPARE(ahead.take(first, readOf(first)), QByteArray("one"));  // nothing started
    ahead.start(first, readOf(first));
    QCOMPARE(ahead.take(second, readOf(second)), QByteArray("two"));
    ahead.start(first, readOf(first));
    QCOMPARE(ahead.take(first, readOf(first)), QByteArray("one"));
    QVERIFY(DiskFixtures::writeRaw(first, "changed"));
    QCOMPARE(ahead.take(first, readOf(first)), QByteArray("changed"));
}

void TstReadAhead::readsOnAnotherThreadAndIsWaitedFor()
{
    std::atomic<bool> otherThread = false;
    ReadAhead<int> ahead;
    const QThread *caller = QThread::currentThread();
    ahead.start(QStringLiteral("key"), [&otherThread, caller] {
        otherThread = QThread::currentThread() != caller;
        return 7;
    });
    QCOMPARE(ahead.take(QStringLiteral("key"), [] { return 0; }), 7);
    QVERIFY(otherThread);

    // Never taken: the read still ends before its owner does.
    std::atomic<bool> finished = false;
    {
        ReadAhead<int> dropped;
        dropped.start(QStringLiteral("key"), [&finished] {
            QThread::msleep(20);
            finished = true;
            return 1;
        });
    }
    QVERIFY(finished);
}

QTEST_GUILESS_MAIN(TstReadAhead)
#include "tst_readahead.moc"
