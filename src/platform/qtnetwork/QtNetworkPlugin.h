#pragma once

#include "platform/qtnetwork/QtNetworkServices.h"

#include <QObject>

// The root object of the network plugin the configurator loads at first use.
class QtNetworkPlugin : public QObject, public QtNetworkServices {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NetworkServices_iid)
    Q_INTERFACES(NetworkServices)
};
