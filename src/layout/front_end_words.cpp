/*
 * Words a layout choice for whichever front end is set, held in one process-wide atomic that
 * threads can set and read without further locking.
 */
#include "layout/front_end_words.h"

#include <atomic>

namespace clubdeco {

namespace {

std::atomic<TFrontEnd> frontEnd{TFrontEnd::CommandLine};

} // namespace

void SetFrontEnd(TFrontEnd value) {
    frontEnd = value;
}

TFrontEnd CurrentFrontEnd() {
    return frontEnd;
}

std::string LayoutChoice(std::string_view kind) {
    if (frontEnd == TFrontEnd::CommandLine) {
        return "--layout " + std::string(kind);
    }
    std::string caption(kind);
    // Only ASCII a to z is raised, and an empty kind stays empty.
    if (!caption.empty() && caption[0] >= 'a' && caption[0] <= 'z') {
        caption[0] = static_cast<char>(caption[0] - 'a' + 'A');
    }
    return "Template options → " + caption;
}

} // namespace clubdeco
