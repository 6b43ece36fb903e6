#pragma once

#include <QString>

#include <functional>

// Opens a web address or file with the desktop's default handler.
class LinkOpener {
public:
    bool open(const QString &target) const;

    // Tests replace the desktop with a recorder; an empty handler restores it.
    void setHandler(std::function<bool(const QString &)> handler) { m_handler = std::move(handler); }

private:
    std::function<bool(const QString &)> m_handler;
};
