#pragma once

#include "platform/NetworkServices.h"

#include <QStringList>

#include <future>
#include <memory>

class QPluginLoader;

// The network of the configurator, loaded at first use: the first socket
// or version check loads the network plugin (qx7240-network) from the
// first of its folders holding it, and everything is handed on to it.
// Until then the program has not loaded Qt Network at all. A plugin that
// cannot be loaded makes every socket fail with the loader's reason (and
// every exchange fail); it is tried once.
class NetworkModule : public NetworkServices {
public:
    // The plugin's file name in a folder.
    static QString fileName();
    // Where a program in programFolder looks: the installed plugin folder,
    // then the program's own folder (a build folder).
    static QStringList defaultFolders(const QString &programFolder);

    explicit NetworkModule(const QStringList &folders);
    ~NetworkModule() override;

    std::unique_ptr<DatagramSocket> createDatagramSocket(QString *error) override;
    std::optional<QByteArray> exchange(const QString &host, quint16 port, const QByteArray &request,
                                       int timeoutMs, const StreamJudge &judge) override;

    // Maps the plugin's library (Qt Network and what it needs, the slow
    // part) on another thread; the first use then only makes its object.
    void prepare() override;

    bool isLoaded() const { return m_services != nullptr; }

private:
    // The plugin's path in the first folder holding it; empty when none does.
    QString pluginPath() const;
    // The loader of the plugin at pluginPath(); false, with the reason, when
    // no folder holds it.
    bool makeLoader();
    // Loads the plugin, or sets the reason it could not be.
    void load();
    NetworkServices *services(QString *error);

    QStringList m_folders;
    std::unique_ptr<QPluginLoader> m_loader;
    std::future<void> m_libraryLoad;  // after m_loader: waited for before it goes
    NetworkServices *m_services = nullptr;
    QString m_loadError;  // set once loading failed
};
