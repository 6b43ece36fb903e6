#pragma once

#include "platform/NetworkServices.h"

// The network over Qt Network. Programs that always talk to the network
// (the command line, the simulator, tests) link it; the configurator loads
// it as a plugin at first use (NetworkModule).
class QtNetworkServices : public NetworkServices {
public:
    std::unique_ptr<DatagramSocket> createDatagramSocket(QString *error) override;
    std::optional<QByteArray> exchange(const QString &host, quint16 port, const QByteArray &request,
                                       int timeoutMs, const StreamJudge &judge) override;
};
