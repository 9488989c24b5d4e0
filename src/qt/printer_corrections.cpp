// Printer corrections in the settings file: [printers] NAME/x and NAME/y.
#include "qt/printer_corrections.h"

#include "core/failure.h"
#include "core/message_text.h"
#include "qt/user_settings.h"

#include <QUrl>
#include <cmath>

namespace clubdeco {

namespace {

// A queue's name as one settings key: "/" would open a group, so it is percent-encoded.
QString group(const QString& printer) {
    return "printers/" + QString::fromLatin1(QUrl::toPercentEncoding(printer));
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
    if (!settings->contains("x") && !settings->contains("y")) {
        return std::nullopt;
    }
    const QString x = settings->value("x").toString(), y = settings->value("y").toString();
    bool okX = false, okY = false;
    // Read in the C locale, as written.
    const TScaleCorrection stored{x.toDouble(&okX), y.toDouble(&okY)};
    if (!okX || !okY || !usable(stored.x) || !usable(stored.y)) {
        // Cut, and its control characters written out: a damaged file may hold anything, a
        // line break or a terminal's escape sequence too.
        auto shown = [](const QString& text) {
            return "'" + MessageText(text.toStdString(), 40) + "'";
        };
        TFailure failure("The stored correction of '" + printer.toStdString() +
                         "' cannot be used: x " + shown(x) + ", y " + shown(y) +
                         " are not two factors within 0.95-1.05 (the settings file " +
                         settings->fileName().toStdString() + " was changed by hand?)");
        failure.setHint("calibrate it again (calibrate --measured X_MM,Y_MM) or remove it "
                        "(calibrate --reset)");
        throw failure;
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
    SyncUserSettings(*settings);
}

bool ResetCorrection(const QString& printer) {
    const auto settings = UserSettings();
    const bool had =
        settings->contains(group(printer) + "/x") || settings->contains(group(printer) + "/y");
    settings->remove(group(printer));
    SyncUserSettings(*settings);
    return had;
}

} // namespace clubdeco
