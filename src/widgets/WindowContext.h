#pragma once

#include "foundation/Session.h"

class LinkOpener;
class MessageService;
class NetworkServices;
class Pictures;

// What every window is handed when it is made: the session, the message
// service, the picture cache, the desktop's link opener and the network.
// Copies refer to the same objects, which main() (or a test) owns and keeps
// for the run.
class WindowContext {
public:
    WindowContext(Session &session, MessageService &messages, Pictures &pictures, LinkOpener &links,
                  NetworkServices &network)
        : m_session(&session)
        , m_messages(&messages)
        , m_pictures(&pictures)
        , m_links(&links)
        , m_network(&network)
    {
    }

    Session &session() const { return *m_session; }
    MessageService &messages() const { return *m_messages; }
    Pictures &pictures() const { return *m_pictures; }
    LinkOpener &links() const { return *m_links; }
    NetworkServices &network() const { return *m_network; }
    // Row of the user-interface text table.
    QString text(int row) const { return m_session->text(row); }

private:
    Session *m_session;
    MessageService *m_messages;
    Pictures *m_pictures;
    LinkOpener *m_links;
    NetworkServices *m_network;
};
