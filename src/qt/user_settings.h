// The user's settings file, shared by the window and the command line's Qt program:
// clubdeco/clubdeco.conf under XDG_CONFIG_HOME (~/.config).
#pragma once

#include <QSettings>
#include <memory>

namespace clubdeco {

/// The user's settings; named here rather than through the application's name, which stays
/// the platform's default (it is the error box's caption).
std::unique_ptr<QSettings> UserSettings();

} // namespace clubdeco
