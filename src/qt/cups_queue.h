// What the print system (CUPS) says about a queue and the jobs sent to it, so that printing
// reports what really happened: Qt's printer hands a job over and returns no word of it.
#pragma once

#include <string>

namespace clubdeco {

namespace messages {
inline constexpr const char* CupsNotRunning = "The print system (CUPS) is not running";
} // namespace messages

/// Throws "The print system (CUPS) is not running" unless the scheduler answers.
void CheckPrintSystem();

struct TQueueState {
    bool accepting = true; ///< false: every job is refused (cupsreject)
    bool paused = false;   ///< true: jobs wait in the queue (cupsdisable)
};

/// The queue's state. Throws CupsNotRunning without a scheduler, "Printer selected is not
/// valid" for a queue the scheduler does not know.
TQueueState ReadQueueState(const std::string& queue);

/// The highest id of the queue's jobs so far, 0 when it has none: the next job is above it.
int LastJobId(const std::string& queue);

/// Looks at the job the queue took after `lastJobId`. Throws with the print system's reason
/// when there is none or it was stopped; returns a note for the user when it waits (a paused
/// queue, a held job), else an empty text.
std::string CheckSubmittedJob(const std::string& queue, int lastJobId, const TQueueState& before);

} // namespace clubdeco
