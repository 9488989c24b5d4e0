#include "qt/user_settings.h"

namespace clubdeco {

std::unique_ptr<QSettings> UserSettings() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "clubdeco",
                                       "clubdeco");
}

} // namespace clubdeco
