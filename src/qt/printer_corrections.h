// The scale correction of each printer, kept in the user's settings under the printer's name:
// every print to that printer applies it.
#pragma once

#include "core/calibration.h"

#include <QString>
#include <optional>

namespace clubdeco {

/// The stored correction of `printer`; none when there is none, or when what is stored is not a
/// pair of factors within 0.95-1.05 (a hand-edited file must not distort every print).
std::optional<TScaleCorrection> StoredCorrection(const QString& printer);
/// The stored correction of `printer`, or none (1 × 1).
TScaleCorrection CorrectionFor(const QString& printer);
void StoreCorrection(const QString& printer, const TScaleCorrection& correction);
/// Removes the correction of `printer`; false when there was none.
bool ResetCorrection(const QString& printer);

} // namespace clubdeco
