// The club window's editing: the club file's text, its sections added, removed, moved and
// duplicated, their copies, guides and decoration changed, the main window's entries loaded
// and taken back, and the file saved. The club library makes every edit; this panel asks.
#pragma once

#include "club/club_edit.h"
#include "club/club_job.h"

#include <QGroupBox>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace clubdeco::ui {

class TProfileDialog;

/// The club window's table column that holds a section's copies, the one a user may edit.
inline constexpr int ClubCopiesColumn = 4;

/// The section of `file` that each row of `shown` (the file's club with its profiles cut into
/// bands and gores) comes from; -1 for none.
std::vector<int> RowSections(const club::TClub& file, const club::TClub& shown);

/// The guides and decoration of one section: stripes, bands, notches, spiral and artwork.
class TSectionForm : public QGroupBox {
    Q_OBJECT

  public:
    explicit TSectionForm(QWidget* parent = nullptr);

    /// Shows `section` of the file; `artwork` is its artwork member's JSON text, if any.
    void showSection(const club::TClubSection& section, const std::optional<std::string>& artwork);
    /// The members to change so that the section holds what the form shows: only those that
    /// differ from what `showSection` was given, so that the others keep their text.
    std::vector<club::TMemberEdit> edits() const;

    QSpinBox* stripes;
    QSpinBox* bands;
    QCheckBox* notches;
    QSpinBox* spiralStarts;
    QComboBox* spiralKind; ///< pitch (cm a turn) or angle (degrees)
    QDoubleSpinBox* spiralValue;
    QComboBox* spiralHand;
    QLineEdit* artworkFile;
    QComboBox* artworkWrap;
    QPushButton* apply;

  private:
    club::TClubSection shown_;
    std::string artworkFile_, artworkWrap_;
};

/// The editing panel below the club window's table.
class TClubEditor : public QWidget {
    Q_OBJECT

  public:
    /// Asks for a line of text; nullopt when cancelled.
    using TextAsker = std::function<std::optional<QString>(
        const QString& title, const QString& label, const QString& text)>;
    /// Asks for the file to save as; empty when cancelled.
    using FileChooser = std::function<QString(const QString& title, const QString& suggested,
                                              const QString& filter)>;
    /// The main window's three entries as typed (diameter 1, diameter 2, distance).
    struct TFormEntries {
        QString diameter1, diameter2, distance;
    };
    struct TForm {
        std::function<TFormEntries()> read;
        std::function<void(const TFormEntries&)> write;
    };
    /// Shows a job the edits made: the window's table, total and previews follow it.
    using JobShower = std::function<void(club::TClubJob job)>;

    /// Edits the club file at `path`, whose bytes are `text`, computed as `shown`, which
    /// `table` shows; `show` shows the job of each edit.
    TClubEditor(const QString& path, std::string text, const club::TClubJob& shown,
                QTableWidget& table, JobShower show, QWidget* parent = nullptr);

    /// Shows the profile dialog; true when the user took what it shows. Tests answer it.
    using ProfileEditor = std::function<bool(TProfileDialog& dialog)>;

    void setTextAsker(TextAsker asker) { askText_ = std::move(asker); }
    void setProfileEditor(ProfileEditor editor) { editProfile_ = std::move(editor); }
    void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
    void setForm(TForm form) { entries_ = std::move(form); }

    const QString& path() const { return path_; }
    /// The club file's text as edited.
    const std::string& text() const { return text_; }
    /// The club as its file gives it, profile sections whole.
    const club::TClub& club() const { return club_; }
    /// Whether the text differs from the file as last read or saved.
    bool isModified() const { return text_ != saved_; }

    /// The file's section shown in table row `row`; -1 for none.
    int sectionOfRow(int row) const;
    /// The file's section of the selected row; -1 for none.
    int selectedSection() const;
    /// Selects the first row of the file's section `section`.
    void selectSection(int section);

    // Each edit below re-reads the club from the new text (a club that cannot be read or
    // computed is refused with the reason, and nothing changes) and marks it unsaved.

    /// Asks for a name and adds a section of the main window's entries, one copy, at the end.
    void addSection();
    void removeSection();
    /// Moves the selected section `by` places (-1 up, 1 down).
    void moveSection(int by);
    /// Adds a copy of the selected section after it, named "NAME 2" (or the next free).
    void duplicateSection();
    /// Sets the copies of the section in table row `row` to `text`.
    void setCopies(int row, const QString& text);
    /// Writes the guides and decoration of the form into the selected section.
    void applyForm();
    /// Puts the selected row's diameters and distance into the main window's entries.
    void loadIntoForm();
    /// Writes the main window's entries into the selected section as its diameters and
    /// distance (a circumference the section had gives way to the diameter).
    void takeFromForm();
    /// Opens the selected profile section's stations in the profile dialog and writes back
    /// the members it changed (name, copies, method, strain, stations); a member the file
    /// leaves out stays out while the dialog gives its default.
    void editProfile();
    /// Sets member `key` of section `section` to `jsonText` (empty: removes it).
    void setSectionMember(int section, const std::string& key, const std::string& jsonText);

    /// Writes the text to the file; false when it could not (the reason is told).
    bool save();
    /// Asks for a file and writes the text there; the editor goes on with that file.
    bool saveAs();

    TSectionForm& sectionForm() { return *sectionForm_; }

  signals:
    void modifiedChanged(bool modified);
    /// What a save did, for the status bar.
    void statusMessage(const QString& text);

  private:
    void apply(club::TClubTextEdit edit, int select);
    void reread(std::string text, int select);
    void showSelection();
    void followTable();
    void writeTo(const QString& path);
    std::size_t selected() const;

    QString path_;
    std::string fileName_; ///< the path in the system's encoding, for messages
    std::string text_, saved_;
    club::TClub club_;
    std::vector<int> rowSection_;
    QTableWidget& table_;
    JobShower show_;
    TextAsker askText_;
    ProfileEditor editProfile_;
    FileChooser chooseFile_;
    TForm entries_;
    TSectionForm* sectionForm_;
    std::vector<QPushButton*> sectionButtons_;
    QPushButton* profileButton_;
    bool filling_ = false;
};

} // namespace clubdeco::ui
