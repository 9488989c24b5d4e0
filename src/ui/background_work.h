// Long work of the window, such as packing a club's sheets, on a worker thread with a progress
// dialog and Cancel, while the window goes on answering.
#pragma once

#include "club/club_job.h"

#include <QString>
#include <functional>

class QWidget;

namespace clubdeco::ui {

/// Runs `work` on a worker thread and waits for it while the GUI thread's events go on being
/// processed. Work that takes longer than a moment gets an application-modal progress dialog
/// titled `label` (object name "WorkProgress"), its bar following the packing's watch
/// (club::TPackWatch) or the drawing's (TPageWatch), with Cancel, which stops the packing at
/// its next placement and the drawing before its next page. Returns
/// true when `work` ran to its end and was not cancelled; false when cancelled, whatever it
/// had done: the caller then writes and sends nothing. A failure of `work` is thrown here, on
/// the GUI thread. `work` must not touch widgets.
bool RunInBackground(QWidget* parent, const QString& label, const std::function<void()>& work);

/// club::PlanClubJob run so: throws club::TPackingStopped when cancelled.
club::TClubSheets PlanInBackground(QWidget* parent, const club::TClubJob& job,
                                   const club::TClubSheetsRequest& request);

} // namespace clubdeco::ui
