// The words a message uses for what the user changes: the command line's options, or the
// window's menus. Messages made below the front ends ask for tiles or pieces through these.
#pragma once

#include <string>
#include <string_view>

namespace clubdeco {

enum class TFrontEnd { CommandLine, Window };

/// The front end the program runs as; the command line unless the window sets itself.
void SetFrontEnd(TFrontEnd frontEnd);
TFrontEnd CurrentFrontEnd();

/// How the user asks for a layout ("tiles", "pieces"): "--layout tiles" on the command line,
/// "Template options → Tiles" in the window.
std::string LayoutChoice(std::string_view kind);

} // namespace clubdeco
