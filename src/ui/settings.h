// What the window remembers between runs (the folder of the last export, the template options)
// and the file names it suggests. The entries are never remembered: every start shows the
// design's initial entries.
#pragma once

#include "qt/user_settings.h"

#include <QString>

namespace clubdeco::ui {

/// A file name that states the pattern, such as "club-4.385-5.97-4.svg": the entries as typed,
/// the decimal separator `separator` written as ".", and every character that a file name on
/// some system would not take replaced by "_".
QString SuggestedFileName(const QString& diameter1, const QString& diameter2,
                          const QString& distance, const QString& separator,
                          const QString& extension);

/// The folder the file dialogs open in: the one of the last file chosen, else the documents
/// folder, else the home folder.
QString RememberedFolder();
/// Remembers the folder that holds `file` for the next file dialog.
void RememberFolderOf(const QString& file);

} // namespace clubdeco::ui
