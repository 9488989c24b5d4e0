// Texts the window shows in passing: lengths in tooltips and tables, millimetres to a hundredth
// with the user's decimal separator, and the status bar's word on what an export or a print did.
#pragma once

#include <QString>
#include <string>
#include <vector>

namespace clubdeco::ui {

/// "61,23 mm" under a comma separator for 61.2293 mm: two decimals, rounded to nearest.
QString MillimetreText(double mm);

/// "1 page", "2 pages".
QString PagesText(int pages);

/// "Saved club-4-9-20.pdf, 2 pages": the file's name without its folder; no page count for
/// `pages` 0 (a drawing file, which has no pages).
QString SavedText(const QString& path, int pages);
/// SavedText, then where a print-and-cut PDF's cut lines went: "…; cut lines in
/// club-cut.svg", or "…; cut lines in 3 files beside it".
QString SavedText(const QString& path, int pages, const std::vector<std::string>& cutFiles);

/// "Printed club-4-9-20 on Office, 2 pages".
QString PrintedText(const QString& job, const QString& printer, int pages);

} // namespace clubdeco::ui
