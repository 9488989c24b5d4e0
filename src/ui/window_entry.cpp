#include "ui/window_entry.h"

#include <iostream>

namespace clubdeco::ui {

int RunWindow(int, char**) {
    std::cerr << "clubdeco: the window is not built yet; try 'clubdeco --help'\n";
    return 1;
}

} // namespace clubdeco::ui
