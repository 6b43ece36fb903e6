#pragma once

#include "foundation/Session.h"
#include "platform/LinkOpener.h"
#include "platform/qtnetwork/QtNetworkServices.h"
#include "widgets/MessageService.h"
#include "widgets/Pictures.h"
#include "widgets/WindowContext.h"

// What a window under test is handed: a session on a program folder of the
// test's own, a message service in test mode (boxes are recorded and take
// queued answers), pictures, a link opener that records what it opens and
// the network over Qt Network, linked in.
struct TestContext {
    explicit TestContext(const QString &programFolder)
        : session(Workspace(programFolder))
        , messages(&session.texts())
    {
        messages.setTestMode(true);
        links.setHandler([this](const QString &target) {
            openedLinks.append(target);
            return true;
        });
    }

    WindowContext context() { return WindowContext(session, messages, pictures, links, network); }

    // Makes the project in folder the active one.
    void openProject(const QString &folder) { session.setProject(Project::fromFolder(folder)); }

    Session session;
    MessageService messages;
    Pictures pictures;
    LinkOpener links;
    QtNetworkServices network;
    QStringList openedLinks;
};
