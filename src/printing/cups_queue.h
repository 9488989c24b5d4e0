// What the print system (CUPS) says about a queue and the jobs sent to it, so that printing
// reports what really happened: Qt's printer hands a job over and returns no word of it.
#pragma once

#include "core/failure.h"

#include <string>

namespace clubdeco {

namespace messages {
inline constexpr const char* CupsNotRunning = "The print system (CUPS) is not running";
} // namespace messages

/// Throws "The print system (CUPS) is not running" unless the scheduler answers.
void CheckPrintSystem();

/// The one failure for a printer the print system does not know, whoever asks (print,
/// calibrate, the window): "Printer selected is not valid", with a hint that names it.
TFailure UnknownPrinter(const std::string& name);

struct TQueueState {
    bool accepting = true; ///< false: every job is refused (cupsreject)
    bool paused = false;   ///< true: jobs wait in the queue (cupsdisable)
    /// Why a stopped queue stopped, when not by a person pausing it: the scheduler stops a
    /// queue whose backend failed (a printer that cannot be reached) and keeps the backend's
    /// words. Empty for a queue that is not stopped, or paused by cupsdisable.
    std::string fault;
};

/// The queue's state. Throws CupsNotRunning without a scheduler, UnknownPrinter for a queue
/// the scheduler does not know.
TQueueState ReadQueueState(const std::string& queue);

/// The highest id of the queue's jobs so far, 0 when it has none: the next job is above it.
int LastJobId(const std::string& queue);

/// Looks at the job the queue took after `lastJobId`. Throws with the print system's reason
/// when there is none, when the scheduler stopped answering meanwhile, or when the job was
/// stopped: cancelled, aborted, or its queue stopped by a fault while it printed (the job is
/// then cancelled, so that it does not print unexpectedly once the queue runs again). Returns
/// a note for the user when it waits (a paused queue, a held job), else an empty text.
std::string CheckSubmittedJob(const std::string& queue, int lastJobId, const TQueueState& before);

} // namespace clubdeco
