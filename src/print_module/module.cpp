// The printing module's one export: the window's printing on Qt's print system.
#include "print_ui/window_printing_qt.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT clubdeco::ui::TWindowPrinting* clubdeco_window_printing() {
    return &clubdeco::ui::QtWindowPrinting();
}
