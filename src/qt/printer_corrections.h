// The scale correction of each printer, kept in the user's settings under the printer's name:
// every print to that printer applies it. A correction may also be named for a printer that
// is no CUPS queue ("Copy shop"), for PDFs printed elsewhere.
#pragma once

#include "core/calibration.h"

#include <QString>
#include <optional>

namespace clubdeco {

/// The stored correction of `printer`; none when there is none. Throws TFailure when what is
/// stored is not a pair of factors within 0.95-1.05 (a hand-edited or damaged file): printing
/// at no correction instead would be off scale without a word.
std::optional<TScaleCorrection> StoredCorrection(const QString& printer);
/// The stored correction of `printer`, or none (1 × 1). Throws as StoredCorrection does.
TScaleCorrection CorrectionFor(const QString& printer);
void StoreCorrection(const QString& printer, const TScaleCorrection& correction);
/// Removes the correction of `printer`, a damaged one too; false when there was none.
bool ResetCorrection(const QString& printer);

} // namespace clubdeco
