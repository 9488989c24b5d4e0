// The profile dialog: a curved part's stations typed into a table, its method and strain, its
// name and copies, with the side view of the bands and gores they give updated as they are
// typed. Its result is the section's members as a club file holds them.
#pragma once

#include "club/club_file.h"
#include "ui/club_append.h"

#include <QDialog>
#include <QString>
#include <vector>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace clubdeco::ui {

class TProfileView;

class TProfileDialog : public QDialog {
    Q_OBJECT

  public:
    /// The table's columns.
    enum Column { SizeKindColumn, SizeColumn, PlaceKindColumn, PlaceColumn };
    enum class TSizeKind { Diameter, Circumference };
    enum class TPlaceKind { Distance, Z };

    /// A new profile: two empty stations, one copy, bands at the default strain.
    explicit TProfileDialog(QWidget* parent = nullptr);
    /// The profile section `section` of a club file, its stations as the file has them, to
    /// change. Members the dialog does not edit (tab, spiral, guides) are the caller's to keep.
    explicit TProfileDialog(const club::TClubSection& section, QWidget* parent = nullptr);

    QLineEdit& name() { return *name_; }
    QSpinBox& copies() { return *copies_; }
    QComboBox& method() { return *method_; }
    QLineEdit& strain() { return *strain_; }
    QTableWidget& stations() { return *table_; }
    TProfileView& view() { return *view_; }
    /// What is wrong with the entries, or what to look out for; empty when all is well.
    QLabel& message() { return *message_; }
    QPushButton& okButton() { return *ok_; }

    /// Sets station `row` (0 the first); the first station's place is not used.
    void setStation(int row, TSizeKind sizeKind, const QString& size, TPlaceKind placeKind,
                    const QString& place);
    /// Add station: a new last row. Insert station: a new row before the current one.
    /// Remove station: the current row.
    void addStation();
    void insertStation();
    void removeStation();

    /// The members the dialog edits (name, copies, method, strain, profile) as JSON text,
    /// numbers as typed. Throws TFailure naming the station and the entry at fault.
    std::vector<TJsonMember> members() const;
    /// The members as one JSON object, as a club file's section is written by hand.
    QString sectionText() const;
    /// The section as a club file reads it. Throws TFailure.
    club::TClubSection section() const;

    /// Closes only with entries a club file takes and a profile that can be cut; otherwise
    /// the message says why and the dialog stays open.
    void accept() override;

  private:
    void build();
    void insertRow(int row);
    void placeFirstRow();
    void refresh();
    QString cell(int row, int column) const;
    int kindOf(int row, int column) const;

    QLineEdit* name_;
    QSpinBox* copies_;
    QComboBox* method_;
    QLineEdit* strain_;
    QTableWidget* table_;
    QPushButton* add_;
    QPushButton* insert_;
    QPushButton* remove_;
    TProfileView* view_;
    QLabel* message_;
    QDialogButtonBox* buttons_;
    QPushButton* ok_;
    bool filling_ = false; ///< no refresh while the table is filled
};

} // namespace clubdeco::ui
