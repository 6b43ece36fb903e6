#pragma once

#include <QString>
#include <QStringList>

#include <chrono>

// Starts an outside program (the updater) and waits for it to end, up to a
// limit. While it waits, windows keep repainting but take no user input; a
// program still running at the limit is left running.
class ProgramRunner {
public:
    static constexpr std::chrono::milliseconds DefaultLimit{150000};

    std::chrono::milliseconds limit() const { return m_limit; }
    // Tests shorten the wait.
    void setLimit(std::chrono::milliseconds limit) { m_limit = limit; }

    // False when the program could not be started at all.
    bool run(const QString &program, const QStringList &arguments) const;

private:
    std::chrono::milliseconds m_limit = DefaultLimit;
};
