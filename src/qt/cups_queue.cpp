/*
 * Asks the CUPS scheduler about a queue before a job is sent and about the job afterwards.
 * ReadQueueState and LastJobId belong before the submission, since CheckSubmittedJob compares
 * against what they returned. That check must run on the submitting thread, because CUPS keeps its
 * last error per thread.
 */
#include "qt/cups_queue.h"

#include "core/failure.h"
#include "core/printing.h"

#include <algorithm>
#include <cups/cups.h>
#include <string_view>

namespace clubdeco {

namespace {

std::string option(const cups_dest_t& dest, const char* name) {
    // An option that CUPS does not report becomes empty text, which ReadQueueState takes as
    // accepting and not paused.
    const char* value = cupsGetOption(name, dest.num_options, dest.options);
    return value ? value : "";
}

// Owns the array CUPS allocates; a copy would free it twice. A failed query may give a count of
// -1, which the loops below treat as no jobs.
struct TJobs {
    cups_job_t* jobs = nullptr;
    int count = 0;
    explicit TJobs(const std::string& queue) {
        count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
    }
    ~TJobs() { cupsFreeJobs(count, jobs); }
    TJobs(const TJobs&) = delete;
    TJobs& operator=(const TJobs&) = delete;
};

} // namespace

void CheckPrintSystem() {
    // A queue looked up without a scheduler reads as unknown: ask the scheduler itself first.
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                30000, nullptr);
    if (http == nullptr) {
        throw TFailure(messages::CupsNotRunning);
    }
    httpClose(http);
}

TQueueState ReadQueueState(const std::string& queue) {
    CheckPrintSystem();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), nullptr);
    if (dest == nullptr) {
        throw TFailure(messages::PrinterNotValid);
    }
    TQueueState state;
    state.accepting = option(*dest, "printer-is-accepting-jobs") != "false";
    state.paused = option(*dest, "printer-state") == std::to_string(IPP_PSTATE_STOPPED);
    cupsFreeDests(1, dest);
    return state;
}

int LastJobId(const std::string& queue) {
    const TJobs jobs(queue);
    int last = 0;
    for (int i = 0; i < jobs.count; ++i) {
        last = std::max(last, jobs.jobs[i].id);
    }
    return last;
}

std::string CheckSubmittedJob(const std::string& queue, int lastJobId, const TQueueState& before) {
    // Qt hands the job over and drops the answer; the last error of this thread is that
    // answer when no job arrived.
    const std::string reason = cupsLastErrorString() ? cupsLastErrorString() : "";
    const bool failed = cupsLastError() >= IPP_STATUS_ERROR_BAD_REQUEST;
    // Listing the jobs is itself a CUPS request that can replace the last error, so the error is
    // read before it.
    const TJobs jobs(queue);
    const cups_job_t* job = nullptr;
    for (int i = 0; i < jobs.count; ++i) {
        // Takes the lowest id above lastJobId, passing over later jobs: with lastJobId 41 and ids
        // 44, 42 and 40, job 42 is chosen.
        if (jobs.jobs[i].id > lastJobId && (!job || jobs.jobs[i].id < job->id)) {
            job = &jobs.jobs[i];
        }
    }
    if (job == nullptr) {
        throw TFailure(
            failed && !reason.empty() ? reason : "The printer " + queue + " did not take the job");
    }
    if (job->state == IPP_JSTATE_CANCELED || job->state == IPP_JSTATE_ABORTED) {
        throw TFailure("The printer " + queue + " stopped the job");
    }
    if (job->state == IPP_JSTATE_HELD) {
        return "The printer " + queue + " holds the job until it is released";
    }
    // The earlier pause counts too, as a job waiting in a paused queue may itself be listed as
    // pending.
    if (before.paused || job->state == IPP_JSTATE_STOPPED) {
        return "The printer " + queue + " is paused: the job waits in its queue";
    }
    return "";
}

} // namespace clubdeco
