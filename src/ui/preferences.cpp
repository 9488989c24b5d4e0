// The Preferences dialog.
#include "ui/preferences.h"

#include "qt/user_settings.h"
#include "ui/application.h"
#include "ui/translations.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <algorithm>

namespace clubdeco::ui {

// Builds the language choice and writes it back to the user's settings on OK. Each entry carries
// its code as item data, which is what language() returns and accept() stores, so the shown names
// may change freely while the codes must match what the settings hold. Cancel goes straight to
// QDialog::reject and stores nothing.
TPreferencesDialog::TPreferencesDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("Preferences");
    setWindowTitle(tr("Preferences"));
    auto* form = new QFormLayout(this);

    language_ = new QComboBox(this);
    language_->setObjectName("language");
    language_->addItem(tr("System"), QString(LanguageSystem));
    // Each language in its own words, so that a user finds theirs whatever the window shows.
    language_->addItem(QStringLiteral("English"), "en");
    language_->addItem(QStringLiteral("Deutsch"), "de");
    language_->addItem(QStringLiteral("Français"), "fr");
    QString stored = LanguageSystem;
    try {
        stored = StoredLanguage(*UserSettings());
    } catch (const std::exception&) {
        // Shown as the system's; storing tells what is wrong with the file.
    }
    // findData() gives -1 for a stored code that is not in the list; the maximum turns that into
    // 0, the System entry.
    language_->setCurrentIndex(std::max(0, language_->findData(stored)));
    form->addRow(tr("&Language:"), language_);
    auto* note = new QLabel(tr("The language changes at the next start of clubdeco."), this);
    note->setObjectName("languageNote");
    note->setWordWrap(true);
    form->addRow(note);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TPreferencesDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

QString TPreferencesDialog::language() const {
    return language_->currentData().toString();
}

void TPreferencesDialog::accept() {
    // Closing comes last: an exception from storing or syncing skips QDialog::accept(), so the
    // dialog stays open with the choice still in it.
    RunHandler([this] {
        const auto settings = UserSettings();
        StoreLanguage(*settings, language());
        SyncUserSettings(*settings);
        QDialog::accept();
    });
}

} // namespace clubdeco::ui
