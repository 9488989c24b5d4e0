// Preferences: the window's language, applied at the next start.
#pragma once

#include <QDialog>

class QComboBox;

namespace clubdeco::ui {

class TPreferencesDialog : public QDialog {
    Q_OBJECT

  public:
    /// Shows the language stored in the user's settings.
    explicit TPreferencesDialog(QWidget* parent = nullptr);

    /// The language chosen: "system", "en", "de" or "fr".
    QString language() const;

    /// Stores the choice in the user's settings; a settings file that cannot be written is told
    /// and the dialog stays open.
    void accept() override;

  private:
    QComboBox* language_ = nullptr;
};

} // namespace clubdeco::ui
