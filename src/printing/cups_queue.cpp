#include "printing/cups_queue.h"

#include "core/printing.h"

#include <algorithm>
#include <chrono>
#include <cups/cups.h>
#include <string_view>
#include <thread>

namespace clubdeco {

namespace {

// How long a job is watched after it was handed over: a backend that cannot open its device
// fails within a moment and the scheduler stops the queue; a job still printing after this
// is left to print.
constexpr auto JobWatch = std::chrono::seconds(3);
constexpr auto JobPoll = std::chrono::milliseconds(50);

// cupsdisable without a reason leaves this message; a backend's failure leaves its own.
constexpr std::string_view PausedMessage = "Paused";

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

struct TPrinterAttributes {
    bool known = false;
    bool accepting = true;
    ipp_pstate_t state = IPP_PSTATE_IDLE;
    std::string message;
};

// The queue's state and state message, which cupsGetNamedDest does not ask for.
TPrinterAttributes printerAttributes(const std::string& queue) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                     "/printers/%s", queue.c_str());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const wanted[] = {"printer-state", "printer-state-message",
                                         "printer-is-accepting-jobs"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  int(std::size(wanted)), nullptr, wanted);
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    TPrinterAttributes found;
    if (response != nullptr && ippGetStatusCode(response) < IPP_STATUS_ERROR_BAD_REQUEST) {
        found.known = true;
        if (ipp_attribute_t* a = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM)) {
            found.state = ipp_pstate_t(ippGetInteger(a, 0));
        }
        if (ipp_attribute_t* a =
                ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT)) {
            found.message = ippGetString(a, 0, nullptr) ? ippGetString(a, 0, nullptr) : "";
        }
        if (ipp_attribute_t* a =
                ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN)) {
            found.accepting = ippGetBoolean(a, 0) != 0;
        }
    }
    ippDelete(response);
    return found;
}

// The fault of a stopped queue: its message, unless it is the one of a pause.
std::string faultOf(const TPrinterAttributes& printer) {
    if (printer.state != IPP_PSTATE_STOPPED || printer.message == PausedMessage) {
        return {};
    }
    return printer.message.empty() ? std::string("stopped") : printer.message;
}

// The scheduler went away while the job was handed over: whatever errno the library kept
// ("No such file or directory" for its socket) says nothing to a user.
[[noreturn]] void throwSchedulerGone() {
    TFailure failure("The print system (CUPS) stopped while the job was sent: the job may be "
                     "lost");
    failure.setHint("start the print system (cupsd) and print again");
    throw failure;
}

void checkSchedulerAnswers() {
    try {
        CheckPrintSystem();
    } catch (const TFailure&) {
        throwSchedulerGone();
    }
}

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

TFailure UnknownPrinter(const std::string& name) {
    TFailure failure(messages::PrinterNotValid);
    failure.setHint("there is no printer '" + name + "'; lpstat -p lists the printers");
    return failure;
}

TQueueState ReadQueueState(const std::string& queue) {
    CheckPrintSystem();
    const TPrinterAttributes printer = printerAttributes(queue);
    if (!printer.known) {
        throw UnknownPrinter(queue);
    }
    TQueueState state;
    state.accepting = printer.accepting;
    state.paused = printer.state == IPP_PSTATE_STOPPED;
    state.fault = faultOf(printer);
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
    const auto deadline = std::chrono::steady_clock::now() + JobWatch;
    for (;;) {
        const TJobs jobs(queue);
        if (jobs.count < 0) {
            checkSchedulerAnswers();
        }
        const cups_job_t* job = nullptr;
        for (int i = 0; i < jobs.count; ++i) {
            if (jobs.jobs[i].id > lastJobId && (!job || jobs.jobs[i].id < job->id)) {
                job = &jobs.jobs[i];
            }
        }
        if (job == nullptr) {
            checkSchedulerAnswers();
            // A failure without words of its own ("Success" with an error status) is not
            // shown as such.
            const bool told = failed && !reason.empty() && reason != "Success";
            throw TFailure(told ? reason : "The printer " + queue + " did not take the job");
        }
        if (job->state == IPP_JSTATE_CANCELED || job->state == IPP_JSTATE_ABORTED) {
            throw TFailure("The printer " + queue + " stopped the job");
        }
        if (job->state == IPP_JSTATE_HELD) {
            return "The printer " + queue + " holds the job until it is released";
        }
        if (before.paused) {
            return "The printer " + queue + " is paused: the job waits in its queue";
        }
        if (job->state == IPP_JSTATE_COMPLETED) {
            return "";
        }
        // Pending or printing on a queue that ran: did the queue stop under it?
        const TPrinterAttributes printer = printerAttributes(queue);
        if (printer.state == IPP_PSTATE_STOPPED) {
            const int id = job->id;
            const std::string fault = faultOf(printer);
            // Left queued, the job would print whenever the queue is enabled again, long
            // after the user was told it failed.
            cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), id, 0);
            if (fault.empty()) {
                throw TFailure("The printer " + queue +
                               " was paused while it printed the job; the job was cancelled");
            }
            TFailure failure("The printer " + queue + " stopped the job: " + fault);
            failure.setHint("the job was cancelled; once the printer is ready, enable it "
                            "(cupsenable " +
                            queue + ") and print again");
            throw failure;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return "";
        }
        std::this_thread::sleep_for(JobPoll);
    }
}

} // namespace clubdeco
