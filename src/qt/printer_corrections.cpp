// Printer corrections in the settings file: [printers] NAME/x and NAME/y.
#include "qt/printer_corrections.h"

#include "core/failure.h"
#include "qt/user_settings.h"

#include <QUrl>
#include <cmath>

namespace clubdeco {

namespace {

// A queue's name as one settings key: "/" would open a group, so it is percent-encoded.
QString group(const QString& printer) {
    return "printers/" + QString::fromLatin1(QUrl::toPercentEncoding(printer));
}

// A correction that silently failed to be stored would leave every print off scale.
void checkWritten(const QSettings& settings) {
    if (settings.status() != QSettings::NoError) {
        throw TFailure("Cannot write the settings file '" + settings.fileName().toStdString() +
                       "'");
    }
}

bool usable(double factor) {
    return std::isfinite(factor) && factor >= LeastCorrection && factor <= GreatestCorrection;
}

} // namespace

std::optional<TScaleCorrection> StoredCorrection(const QString& printer) {
    if (printer.isEmpty()) {
        return std::nullopt;
    }
    const auto settings = UserSettings();
    settings->beginGroup(group(printer));
    bool okX = false, okY = false;
    const TScaleCorrection stored{settings->value("x").toDouble(&okX),
                                  settings->value("y").toDouble(&okY)};
    if (!okX || !okY || !usable(stored.x) || !usable(stored.y)) {
        return std::nullopt;
    }
    return stored;
}

TScaleCorrection CorrectionFor(const QString& printer) {
    return StoredCorrection(printer).value_or(TScaleCorrection{});
}

void StoreCorrection(const QString& printer, const TScaleCorrection& correction) {
    const auto settings = UserSettings();
    settings->beginGroup(group(printer));
    // Written in full precision: the factors are read back bit for bit.
    settings->setValue("x", QString::number(correction.x, 'g', 17));
    settings->setValue("y", QString::number(correction.y, 'g', 17));
    settings->endGroup();
    settings->sync();
    checkWritten(*settings);
}

bool ResetCorrection(const QString& printer) {
    const auto settings = UserSettings();
    const bool had = settings->contains(group(printer) + "/x");
    settings->remove(group(printer));
    settings->sync();
    checkWritten(*settings);
    return had;
}

} // namespace clubdeco
