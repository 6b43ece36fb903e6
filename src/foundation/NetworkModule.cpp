#include "foundation/NetworkModule.h"

#include "foundation/InstallPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

#include <system_error>

QString NetworkModule::fileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("qx7240-network.dll");
#else
    return QStringLiteral("qx7240-network.so");
#endif
}

QStringList NetworkModule::defaultFolders(const QString &programFolder)
{
    return {InstallPaths::pluginFolder(programFolder), QDir(programFolder).absolutePath()};
}

NetworkModule::NetworkModule(const QStringList &folders)
    : m_folders(folders)
{
}

// The plugin stays loaded to the end of the process: sockets it made may
// outlive this object's owner by a moment, and their code is in it.
NetworkModule::~NetworkModule() = default;

QString NetworkModule::pluginPath() const
{
    for (const QString &folder : m_folders) {
        const QString candidate = QDir(folder).absoluteFilePath(fileName());
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return {};
}

bool NetworkModule::makeLoader()
{
    if (m_loader)
        return true;
    const QString path = pluginPath();
    if (path.isEmpty()) {
        m_loadError = QStringLiteral("%1 not found in %2").arg(fileName(), m_folders.join(QStringLiteral(", ")));
        return false;
    }
    m_loader = std::make_unique<QPluginLoader>(path);
    return true;
}

void NetworkModule::prepare()
{
    if (m_services || m_libraryLoad.valid() || !m_loadError.isEmpty() || !makeLoader())
        return;  // loaded, loading, or failed: the first use says why
    try {
        m_libraryLoad = std::async(std::launch::async, [loader = m_loader.get()] { loader->load(); });
    } catch (const std::system_error &) {
        // No thread to be had: the first use loads it.
    }
}

void NetworkModule::load()
{
    if (m_libraryLoad.valid())
        m_libraryLoad.get();  // the object is made here, on this thread
    if (!makeLoader())
        return;
    m_services = qobject_cast<NetworkServices *>(m_loader->instance());
    if (m_services)
        return;
    // Loaded but not ours, or not loadable (Qt says why).
    m_loadError = m_loader->isLoaded() || m_loader->errorString().isEmpty()
                      ? QStringLiteral("%1 is not the configurator's network plugin").arg(m_loader->fileName())
                      : m_loader->errorString();
}

NetworkServices *NetworkModule::services(QString *error)
{
    if (!m_services && m_loadError.isEmpty())
        load();
    if (!m_services && error)
        *error = m_loadError;
    return m_services;
}

std::unique_ptr<DatagramSocket> NetworkModule::createDatagramSocket(QString *error)
{
    NetworkServices *network = services(error);
    return network ? network->createDatagramSocket(error) : nullptr;
}

std::optional<QByteArray> NetworkModule::exchange(const QString &host, quint16 port, const QByteArray &request,
                                                  int timeoutMs, const StreamJudge &judge)
{
    NetworkServices *network = services(nullptr);
    if (!network)
        return std::nullopt;
    return network->exchange(host, port, request, timeoutMs, judge);
}
