// The window's language: German and French translations of its texts and of Qt's own dialogs,
// chosen from the system's locale unless Preferences names one.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <exception>

class QCoreApplication;
class QSettings;

namespace clubdeco::ui {

/// The languages Preferences offers besides the system's, as stored in the settings.
inline constexpr const char* LanguageSystem = "system";
/// "en", "de", "fr": the languages the window is written in or translated to.
QStringList WindowLanguages();

/// The language the settings name ("system" when none, or one that is not offered).
QString StoredLanguage(QSettings& settings);
/// Stores the language for the next start.
void StoreLanguage(QSettings& settings, const QString& language);

/// The locale whose language the window shows: the system's (LANGUAGE, LC_ALL, LC_MESSAGES,
/// LANG) for "system", else the named language. Numbers never follow it: the decimal separator
/// stays the system's.
QLocale WindowLocale(const QString& language);

/// Installs the window's translation and Qt's own for `locale` into `application` (nothing
/// for English); replaces what an earlier call installed. Returns the language installed:
/// "de", "fr" or "en".
QString InstallTranslations(QCoreApplication& application, const QLocale& locale);

/// Reads the language from the user's settings (a settings file that cannot be read counts as
/// "system") and installs it.
QString InstallChosenTranslations(QCoreApplication& application);

/// A failure's message as the window shows it: the calculation's and the entries' messages in
/// the window's language, any other as it was written.
QString WindowMessage(const std::exception& failure);
/// A message or notice written in English elsewhere (the calculation, the printer), in the
/// window's language where the window knows it; as written otherwise.
QString WindowText(const QString& message);
/// A failure's hint (see FailureHintText) in the window's language, where it is one the window
/// knows; as written otherwise.
QString WindowHint(const QString& hint);

} // namespace clubdeco::ui
