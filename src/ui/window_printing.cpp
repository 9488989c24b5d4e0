// The printing module found beside the program and loaded once; never unloaded, since its
// objects (dialogs, printers) live on in the window.
#include "ui/window_printing.h"

#include "core/failure.h"

#include <QCoreApplication>
#include <QLibrary>

namespace clubdeco::ui {

namespace {
TWindowPrinting* current = nullptr;
} // namespace

TWindowPrinting& WindowPrinting() {
    if (current != nullptr) {
        return *current;
    }
    QLibrary module(QCoreApplication::applicationDirPath() + "/" + WindowPrintingModule);
    // Its libraries (libcups) join the process's global scope, as when the program linked
    // them: a library preloaded over CUPS (a test's, a user's) finds the real one behind it.
    module.setLoadHints(QLibrary::ExportExternalSymbolsHint);
    using TEntry = TWindowPrinting* (*)();
    const auto entry = reinterpret_cast<TEntry>(module.resolve(WindowPrintingEntry));
    TWindowPrinting* loaded = entry != nullptr ? entry() : nullptr;
    if (loaded == nullptr) {
        throw TFailure(QCoreApplication::translate("clubdeco::ui::TWindowPrinting",
                                                   "Printing is not available: %1")
                           .arg(module.errorString())
                           .toStdString());
    }
    current = loaded;
    return *current;
}

void UseWindowPrinting(TWindowPrinting* printing) {
    current = printing;
}

bool IsWindowPrintingLoaded() {
    return current != nullptr;
}

} // namespace clubdeco::ui
