// The worker is a plain thread: the packer is the core's C++ and knows nothing of Qt; it is
// watched through club::TPackWatch, which reports its progress and stops it on Cancel, and the
// drawing of pages through TPageWatch.
#include "ui/background_work.h"

#include "club/packer.h"
#include "qt/pdf_export.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <exception>
#include <future>
#include <thread>

namespace clubdeco::ui {

namespace {

// Work done within this never shows a dialog; meanwhile the window does not answer.
constexpr auto QuickWork = std::chrono::milliseconds(250);
// How often the dialog looks at the worker's progress.
constexpr int PollMs = 30;
// The bar's steps.
constexpr int Steps = 1000;

struct TWorkState {
    std::atomic<int> done{0};
    std::atomic<bool> cancelled{false};
    std::exception_ptr failure;
};

} // namespace

bool RunInBackground(QWidget* parent, const QString& label, const std::function<void()>& work) {
    TWorkState state;
    std::promise<void> finished;
    std::future<void> end = finished.get_future();
    std::thread worker([&] {
        try {
            const auto report = [&state](double done) {
                state.done = static_cast<int>(done * Steps);
                return !state.cancelled;
            };
            // The packing and the drawing of pages, whichever the work does.
            const club::TPackWatch packing(report);
            const TPageWatch drawing(report);
            work();
        } catch (...) {
            state.failure = std::current_exception();
        }
        finished.set_value();
    });
    // Whatever leaves this function waits for the worker first: it works on the caller's data.
    struct TJoin {
        std::thread& thread;
        ~TJoin() { thread.join(); }
    } join{worker};

    if (end.wait_for(QuickWork) != std::future_status::ready) {
        QProgressDialog progress(
            label, QCoreApplication::translate("clubdeco::ui::TWork", "Cancel"), 0, Steps, parent);
        progress.setObjectName("WorkProgress");
        progress.setWindowTitle(label);
        progress.setWindowModality(Qt::ApplicationModal);
        progress.setMinimumDuration(0);
        progress.setAutoClose(false);
        progress.setAutoReset(false);
        QObject::connect(&progress, &QProgressDialog::canceled, &progress, [&] {
            state.cancelled = true;
            progress.setLabelText(
                QCoreApplication::translate("clubdeco::ui::TWork", "Cancelling…"));
        });
        progress.show();
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (end.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
                loop.quit();
                return;
            }
            if (!state.cancelled) {
                progress.setValue(state.done);
            }
        });
        poll.start(PollMs);
        loop.exec();
    }
    end.wait();
    if (state.cancelled) {
        return false; // whatever the work finished, nothing of it is used
    }
    if (state.failure) {
        std::rethrow_exception(state.failure);
    }
    return true;
}

club::TClubSheets PlanInBackground(QWidget* parent, const club::TClubJob& job,
                                   const club::TClubSheetsRequest& request) {
    club::TClubSheets sheets;
    if (!RunInBackground(parent,
                         QCoreApplication::translate("clubdeco::ui::TWork",
                                                     "Packing the club's templates on sheets…"),
                         [&] { sheets = club::PlanClubJob(job, request); })) {
        throw club::TPackingStopped();
    }
    return sheets;
}

} // namespace clubdeco::ui
