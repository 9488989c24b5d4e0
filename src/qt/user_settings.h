// The user's settings file, shared by the window and the command line's Qt program:
// clubdeco/clubdeco.conf under XDG_CONFIG_HOME (~/.config).
#pragma once

#include <QSettings>
#include <memory>

namespace clubdeco {

/// The user's settings; named here rather than through the application's name, which stays
/// the platform's default (it is the error box's caption). Throws TFailure when the settings
/// file is there but not a regular file (a FIFO would block every read, a directory or a
/// device cannot hold settings).
std::unique_ptr<QSettings> UserSettings();

/// Writes what was set to the file now; throws TFailure saying why when it cannot be written
/// (permission, a directory in its place, a folder that cannot be made).
void SyncUserSettings(QSettings& settings);

} // namespace clubdeco
