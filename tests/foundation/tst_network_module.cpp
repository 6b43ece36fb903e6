/*
 * Tests NetworkModule, which finds the network plugin in a list of folders and loads it on first
 * use. The build's plugin folder comes from QX_NETWORK_PLUGIN_DIR. Datagrams are sent to and
 * received from a QUdpSocket peer on the loopback address. Version checks use a LocalHttpServer. A
 * failed load is remembered and returned again on every later use. Slots run in declaration order,
 * which one of them depends on.
 */
#include "LocalHttpServer.h"

#include "foundation/NetworkModule.h"
#include "foundation/VersionCheck.h"

#include <QDir>
#include <QFile>
#include <QPluginLoader>
#include <QTemporaryDir>
#include <QTest>
#include <QNetworkDatagram>
#include <QUdpSocket>

// The configurator's network as a plugin loaded at first use: the real
// plugin of the build, found in the folders given, and what happens when it
// is missing or is not the plugin.
class TstNetworkModule : public QObject {
    Q_OBJECT
private slots:
    // Must come first: once another slot has loaded the plugin, its library stays in the process
    // and the first check there would fail.
    void preparingLoadsTheLibraryAhead();  // first: the plugin is not yet in the process
    void nothingIsLoadedBeforeFirstUse();
    void datagramsGoBothWaysThroughThePlugin();
    void versionCheckRunsThroughThePlugin();
    void missingOrForeignPluginFailsWithItsReason_data();
    void missingOrForeignPluginFailsWithItsReason();
    void defaultFoldersPutTheInstalledOneFirst();
};

namespace {

// The IPv4 loopback address as a 32-bit number. It must match QHostAddress::LocalHost, which the
// peer binds to.
const quint32 Loopback = 0x7F000001;

NetworkModule buildModule()
{
    // Searches only the build's plugin folder.
    return NetworkModule({QStringLiteral(QX_NETWORK_PLUGIN_DIR)});
}

}  // namespace

void TstNetworkModule::nothingIsLoadedBeforeFirstUse()
{
    NetworkModule network = buildModule();
    QVERIFY(!network.isLoaded());
    QString error;
    // Creating the first socket is the use that loads the plugin.
    QVERIFY2(network.createDatagramSocket(&error), qPrintable(error));
    QVERIFY(network.isLoaded());
}

void TstNetworkModule::datagramsGoBothWaysThroughThePlugin()
{
    NetworkModule network = buildModule();
    QString error;
    std::unique_ptr<DatagramSocket> socket = network.createDatagramSocket(&error);
    QVERIFY2(socket, qPrintable(error));
    // Port 0 lets the system choose a free port, which localPort then reports.
    QVERIFY2(socket->bind(0, &error), qPrintable(error));
    QVERIFY(socket->localPort() != 0);
    QList<Datagram> received;
    socket->setReceiver([&](const Datagram &datagram) { received.append(datagram); });

    QUdpSocket peer;
    QVERIFY(peer.bind(QHostAddress::LocalHost, 0));
    // A Datagram is given as address, port and bytes.
    QVERIFY(socket->send({Loopback, peer.localPort(), QByteArray::fromHex("B005")}, &error));
    // Delivery is asynchronous; QTRY_ keeps the event loop running until the condition holds or
    // the wait times out.
    QTRY_VERIFY(peer.hasPendingDatagrams());
    QCOMPARE(peer.receiveDatagram().data(), QByteArray::fromHex("B005"));

    peer.writeDatagram(QByteArray::fromHex("04"), QHostAddress::LocalHost, socket->localPort());
    QTRY_COMPARE(received.size(), 1);
    QCOMPARE(received[0].address, Loopback);
    QCOMPARE(received[0].port, peer.localPort());
    QCOMPARE(received[0].bytes, QByteArray::fromHex("04"));

    // The port is held exclusively: a second socket cannot take it.
    std::unique_ptr<DatagramSocket> second = network.createDatagramSocket(&error);
    QVERIFY(second);
    // Binding the port already taken must fail with a message and leave the second socket unbound.
    QVERIFY(!second->bind(socket->localPort(), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!second->isBound());
}

void TstNetworkModule::versionCheckRunsThroughThePlugin()
{
    LocalHttpServer server;
    QVERIFY(server.start());
    server.setReply(200, "VER. 9.999");
    NetworkModule network = buildModule();
    // httpGet returns the reply body as sent. checkVersion succeeds for this reply.
    QCOMPARE(VersionCheck::httpGet(network, server.url()), QByteArray("VER. 9.999"));
    QVERIFY(VersionCheck::checkVersion(network, server.url()));
}

// prepare() maps the plugin's library on another thread; the first use
// makes its object and works as without it.
void TstNetworkModule::preparingLoadsTheLibraryAhead()
{
    NetworkModule network = buildModule();
    const QString path = QDir(QStringLiteral(QX_NETWORK_PLUGIN_DIR)).absoluteFilePath(NetworkModule::fileName());
    // QPluginLoader::isLoaded reports whether the library is mapped anywhere in the process, not
    // only through this loader.
    QVERIFY(!QPluginLoader(path).isLoaded());
    network.prepare();
    network.prepare();  // once is enough
    // Loading happens on another thread, so the test waits for it. The module itself counts as
    // loaded only after its first use makes the plugin object.
    QTRY_VERIFY(QPluginLoader(path).isLoaded());
    QVERIFY(!network.isLoaded());
    QString error;
    std::unique_ptr<DatagramSocket> socket = network.createDatagramSocket(&error);
    QVERIFY2(socket, qPrintable(error));
    QVERIFY2(socket->bind(0, &error), qPrintable(error));
    QVERIFY(network.isLoaded());
}

void TstNetworkModule::missingOrForeignPluginFailsWithItsReason_data()
{
    // An empty entry means no file is written, which is the missing-plugin row.
    QTest::addColumn<QByteArray>("fileBytes");  // empty: no file at all
    QTest::newRow("no plugin in the folder") << QByteArray();
    QTest::newRow("a file that is not a library") << QByteArray("not a plugin\n");
}

void TstNetworkModule::missingOrForeignPluginFailsWithItsReason()
{
    QFETCH(QByteArray, fileBytes);
    QTemporaryDir folder;
    if (!fileBytes.isEmpty()) {
        QFile file(folder.filePath(NetworkModule::fileName()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(fileBytes);
    }
    LocalHttpServer server;
    QVERIFY(server.start());
    server.setReply(200, "VER. 9.999");

    // The module searches only this folder, which holds no real plugin.
    NetworkModule network({folder.path()});
    QString error;
    QVERIFY(!network.createDatagramSocket(&error));
    // The reason names the plugin file that was looked for.
    QVERIFY2(error.contains(NetworkModule::fileName()), qPrintable(error));
    QVERIFY(!network.isLoaded());
    // Tried once; every later use fails alike, and no check reaches the server.
    QString again;
    QVERIFY(!network.createDatagramSocket(&again));
    QCOMPARE(again, error);
    QVERIFY(!VersionCheck::checkVersion(network, server.url()));
    // The server got no connection: the failed module stops the check before any request.
    QCOMPARE(server.connections(), 0);
}

void TstNetworkModule::defaultFoldersPutTheInstalledOneFirst()
{
    // The first folder lies under the lib folder beside the program folder's parent and ends in
    // qx7240. The program folder itself is tried second.
    const QStringList folders = NetworkModule::defaultFolders(QStringLiteral("/opt/qx/bin"));
    QCOMPARE(folders.size(), 2);
    QVERIFY2(folders[0].startsWith(QLatin1String("/opt/qx/lib")), qPrintable(folders[0]));
    QVERIFY2(folders[0].endsWith(QLatin1String("/qx7240")), qPrintable(folders[0]));
    QCOMPARE(folders[1], QStringLiteral("/opt/qx/bin"));
}

QTEST_GUILESS_MAIN(TstNetworkModule)
#include "tst_network_module.moc"
