#pragma once

#include <QString>

#include <chrono>

// How one run of the updater ended, as far as the configurator saw it.
struct UpdaterResult {
    enum class Kind {
        Finished,      // ended with exit status 0
        Failed,        // ended with another exit status
        Crashed,       // ended by a signal
        StillRunning,  // had not ended when the wait was over
        NotStarted     // could not be started at all
    };

    Kind kind = Kind::NotStarted;
    int exitCode = 0;                     // Failed only
    std::chrono::milliseconds waited{0};  // StillRunning: the wait that ran out

    bool operator==(const UpdaterResult &) const = default;
};

// The result in the update log's words, which stay English whatever the
// language of the windows so that logs compare and can be searched:
// "finished", "failed with exit code 3", "still running after 150 s: its
// result is unknown", "ended abnormally", "not started".
QString updaterResultLogText(const UpdaterResult &result);

// The wait in seconds as the texts show it: "150", or "0.3" for a wait
// shorter than whole seconds.
QString waitSecondsText(std::chrono::milliseconds wait);
