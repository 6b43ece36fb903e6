#pragma once

#include <QString>

#include <functional>
#include <future>
#include <system_error>

// Reads something (a file, and what is made of it) on a thread of its own
// while the caller goes on, typically while a window builds its controls at
// its first showing, and hands the result over when asked for the same
// key. A request for another key reads at once instead, and a read is
// handed over once, so a stale read-ahead is never taken. A start is
// followed by its take before anything can change what it reads (within
// one showing); the read gets its own copies of what it needs.
template <typename Value>
class ReadAhead {
public:
    using Read = std::function<Value()>;

    ReadAhead() = default;
    ReadAhead(const ReadAhead &) = delete;
    ReadAhead &operator=(const ReadAhead &) = delete;
    ~ReadAhead() { discard(); }  // waits for a read still running

    void start(const QString &key, Read read)
    {
        discard();
        m_key = key;
        try {
            m_pending = std::async(std::launch::async, std::move(read));
        } catch (const std::system_error &) {
            m_pending = {};  // no thread to be had: take() reads itself
        }
    }

    // The read started for key, waited for; else read() made now.
    Value take(const QString &key, const Read &read)
    {
        if (!m_pending.valid())
            return read();
        Value started = m_pending.get();
        return key == m_key ? started : read();
    }

private:
    void discard()
    {
        if (m_pending.valid())
            m_pending.wait();
        m_pending = {};
    }

    QString m_key;
    std::future<Value> m_pending;
};
