#include "platform/qtnetwork/QtNetworkPlugin.h"
