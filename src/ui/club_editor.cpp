// The club window's editing panel: buttons for the sections, the selected section's guides and
// decoration, Save and Save as. Every edit is a splice of the file's text by the club library,
// read back and computed before the window shows it.
#include "ui/club_editor.h"

#include "club/json_tree.h"
#include "club/section.h"
#include "core/failure.h"
#include "core/json_text.h"
#include "core/number_text.h"
#include "platform/file_output.h"
#include "ui/application.h"
#include "ui/club_append.h"
#include "ui/profile_dialog.h"
#include "ui/status_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace clubdeco::ui {

namespace {

// A number the form shows to two decimals, as the shortest JSON text.
std::string numberText(double value) {
    // Two decimals are what the spin box holds, so 6.3500001 becomes 6.35. std::to_chars then
    // writes the shortest digits that read back as the same double ("6.35", or "6" for 6.0) and
    // uses a point whatever the locale, as JSON requires.
    const double rounded = std::round(value * 100) / 100;
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, rounded);
    return error == std::errc{} ? std::string(buffer, end) : "0";
}

// Compares as the form displays. A pitch of 63.54 mm in the file is 6.354 cm and shows as 6.35;
// both round to 635, so an untouched field does not count as a change. An exact comparison would
// rewrite such a value with fewer digits.
bool sameToTwoDecimals(double a, double b) {
    return std::round(a * 100) == std::round(b * 100);
}

} // namespace

// Maps table rows back to file sections by name. A shown section cut from a profile carries that
// profile's name in its origin, and an uncut one goes by its own. For a file of handle, body and
// knob, with body cut into two bands, the result is {0, 1, 1, 2}. The mapping depends on section
// names being unique within a club.
std::vector<int> RowSections(const club::TClub& file, const club::TClub& shown) {
    std::vector<int> rows;
    for (const club::TClubSection& section : shown.sections) {
        const std::string& name = section.origin ? section.origin->section : section.name;
        int index = -1;
        for (std::size_t i = 0; i < file.sections.size(); ++i) {
            if (file.sections[i].name == name) {
                index = static_cast<int>(i);
            }
        }
        rows.push_back(index);
    }
    return rows;
}

// Builds the three columns of fields; the editor, not the form, connects the apply button. Zero is
// the minimum of each count and is displayed as "none", and edits() turns it into the removal of
// the member.
TSectionForm::TSectionForm(QWidget* parent) : QGroupBox(parent) {
    setObjectName("ClubSectionForm");
    setTitle(tr("Guides and decoration of the selected section"));
    auto* layout = new QHBoxLayout(this);
    auto* guides = new QFormLayout;
    auto* spiral = new QFormLayout;
    auto* artwork = new QFormLayout;
    layout->addLayout(guides);
    layout->addLayout(spiral);
    layout->addLayout(artwork);

    stripes = new QSpinBox(this);
    stripes->setObjectName("ClubStripes");
    stripes->setRange(0, club::MaxStripes);
    stripes->setSpecialValueText(tr("none"));
    guides->addRow(tr("Stripes:"), stripes);
    bands = new QSpinBox(this);
    bands->setObjectName("ClubBands");
    bands->setRange(0, club::MaxBands);
    bands->setSpecialValueText(tr("none"));
    guides->addRow(tr("Bands:"), bands);
    notches = new QCheckBox(tr("Notches"), this);
    notches->setObjectName("ClubNotches");
    guides->addRow(notches);

    spiralStarts = new QSpinBox(this);
    spiralStarts->setObjectName("ClubSpiralStarts");
    spiralStarts->setRange(0, MaxSpiralStarts);
    spiralStarts->setSpecialValueText(tr("none"));
    spiral->addRow(tr("Spiral starts:"), spiralStarts);
    spiralKind = new QComboBox(this);
    spiralKind->setObjectName("ClubSpiralKind");
    // The second argument is the untranslated key that edits() compares, so the labels can be
    // translated freely. showSection selects by index instead, so pitch must stay at 0 and angle
    // at 1. The hand and wrap boxes follow the same scheme.
    spiralKind->addItem(tr("Pitch (cm a turn)"), "pitch");
    spiralKind->addItem(tr("Angle (degrees)"), "angle");
    spiral->addRow(tr("Spiral by:"), spiralKind);
    spiralValue = new QDoubleSpinBox(this);
    spiralValue->setObjectName("ClubSpiralValue");
    // Must agree with numberText and sameToTwoDecimals, which both work to two decimals. With more
    // decimals here, a change in the third would be taken for no change.
    spiralValue->setDecimals(2);
    // The lower bound stays above zero because a pitch of zero or less is how showSection and
    // edits() recognise a spiral given by its angle.
    spiralValue->setRange(0.01, MaxSpiralPitchCm);
    spiral->addRow(tr("Pitch or angle:"), spiralValue);
    spiralHand = new QComboBox(this);
    spiralHand->setObjectName("ClubSpiralHand");
    spiralHand->addItem(tr("right"), "right");
    spiralHand->addItem(tr("left"), "left");
    spiral->addRow(tr("Hand:"), spiralHand);

    artworkFile = new QLineEdit(this);
    artworkFile->setObjectName("ClubArtworkFile");
    artworkFile->setPlaceholderText(tr("none"));
    artwork->addRow(tr("Artwork file:"), artworkFile);
    artworkWrap = new QComboBox(this);
    artworkWrap->setObjectName("ClubArtworkWrap");
    artworkWrap->addItem(tr("fit"), "fit");
    artworkWrap->addItem(tr("conformal"), "conformal");
    artwork->addRow(tr("Wrap:"), artworkWrap);
    apply = new QPushButton(tr("Appl&y to the section"), this);
    apply->setObjectName("ClubApplyForm");
    apply->setAutoDefault(false);
    artwork->addRow(apply);
}

void TSectionForm::showSection(const club::TClubSection& section,
                               const std::optional<std::string>& artwork) {
    // Kept as the baseline for edits(), which reports only the differences from it. The form
    // therefore has to be shown again after the section changes, or the next edits() would compare
    // with old values.
    shown_ = section;
    stripes->setValue(section.stripes);
    bands->setValue(section.bands);
    notches->setChecked(section.notches);
    spiralStarts->setValue(section.spiral.starts);
    // A spiral with starts but no positive pitch is one given by its angle. edits() applies the
    // same test to the old spiral, so the two must change together.
    const bool byAngle = section.spiral.starts > 0 && section.spiral.pitchMm <= 0;
    spiralKind->setCurrentIndex(byAngle ? 1 : 0);
    // Without a spiral the field gets 6 as a starting value, which edits() ignores while the
    // starts are 0. A pitch is stored in millimetres and shown in centimetres: 63.5 becomes 6.35.
    spiralValue->setValue(section.spiral.starts == 0 ? 6
                          : byAngle                  ? section.spiral.angleDeg
                                                     : section.spiral.pitchMm / 10);
    spiralHand->setCurrentIndex(section.spiral.leftHand ? 1 : 0);
    // The artwork's file as the club file writes it, not as it is found from the club's folder.
    artworkFile_.clear();
    // The wrap assumed when the artwork names none. Leaving the box at "fit" then produces no
    // edit, and the member keeps its text.
    artworkWrap_ = "fit";
    if (artwork) {
        const club::TJsonValue value = club::ParseJson(*artwork, "artwork");
        for (const club::TJsonMember& member : value.members) {
            if (member.key == "file") {
                artworkFile_ = member.value.text;
            } else if (member.key == "wrap") {
                artworkWrap_ = member.value.text;
            }
        }
    }
    artworkFile->setText(QString::fromStdString(artworkFile_));
    artworkWrap->setCurrentIndex(artworkWrap_ == "conformal" ? 1 : 0);
}

// Compares each field with what showSection stored and returns one edit per changed member. A
// value replaces the member's text and nullopt removes the member. An empty result means that the
// form matches the section.
std::vector<club::TMemberEdit> TSectionForm::edits() const {
    std::vector<club::TMemberEdit> edits;
    // Returning a count to zero removes the member instead of writing 0. With 6 stripes in the
    // file, 8 gives "8", 0 gives nullopt and 6 gives no edit.
    const auto count = [&](const char* key, int now, int was) {
        if (now != was) {
            edits.push_back({key, now == 0 ? std::nullopt : std::optional(std::to_string(now))});
        }
    };
    count("stripes", stripes->value(), shown_.stripes);
    count("bands", bands->value(), shown_.bands);
    // Notches are written as true or removed; false is not written.
    if (notches->isChecked() != shown_.notches) {
        edits.push_back(
            {"notches", notches->isChecked() ? std::optional<std::string>("true") : std::nullopt});
    }
    const TSpiral& was = shown_.spiral;
    const int starts = spiralStarts->value();
    const bool byAngle = spiralKind->currentData().toString() == "angle";
    const bool left = spiralHand->currentData().toString() == "left";
    // Two absent spirals are equal whatever the other three fields hold. Otherwise the kind, the
    // hand and the displayed value must all match, since the spiral is one member and any
    // difference rewrites it whole.
    const bool sameSpiral =
        starts == was.starts &&
        (starts == 0 ||
         (byAngle == (was.pitchMm <= 0) && left == was.leftHand &&
          sameToTwoDecimals(spiralValue->value(), byAngle ? was.angleDeg : was.pitchMm / 10)));
    if (!sameSpiral) {
        std::optional<std::string> spiral;
        if (starts > 0) {
            // Two left-hand starts with a pitch of 6.35 give {"starts": 2, "pitch": 6.35, "hand":
            // "left"}. A right-hand spiral leaves the hand out. The pitch is written in
            // centimetres, as the field shows it.
            spiral = "{\"starts\": " + std::to_string(starts) + ", \"" +
                     (byAngle ? "angle" : "pitch") + "\": " + numberText(spiralValue->value()) +
                     (left ? ", \"hand\": \"left\"}" : "}");
        }
        edits.push_back({"spiral", spiral});
    }
    const std::string file = artworkFile->text().trimmed().toStdString();
    const std::string wrap = artworkWrap->currentData().toString().toStdString();
    // A changed wrap matters only while a file is named, since there is no artwork to wrap
    // otherwise. Clearing the file name removes the whole member, its wrap included.
    if (file != artworkFile_ || (!file.empty() && wrap != artworkWrap_)) {
        std::optional<std::string> artwork;
        if (!file.empty()) {
            artwork = "{\"file\": " + JsonString(file) + ", \"wrap\": " + JsonString(wrap) + "}";
        }
        edits.push_back({"artwork", artwork});
    }
    return edits;
}

// Members are initialised in the order the header declares them, and this list depends on it:
// text_ is filled before saved_ copies it, and text_ and fileName_ are ready before club_ is
// parsed. Moving those declarations would read members that are not yet constructed. Text that
// does not parse throws here, before any widget of the panel exists.
TClubEditor::TClubEditor(const QString& path, std::string text, const club::TClubJob& shown,
                         QTableWidget& table, JobShower show, QWidget* parent)
    : QWidget(parent), path_(path), fileName_(QFile::encodeName(path).toStdString()),
      text_(std::move(text)), saved_(text_), club_(club::ParseClub(text_, fileName_)),
      rowSection_(RowSections(club_, shown.club)), table_(table), show_(std::move(show)) {
    setObjectName("ClubEditor");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The sections on one row; the main window's entries and the file on the next.
    auto* sections = new QHBoxLayout;
    auto* file = new QHBoxLayout;
    layout->addLayout(sections);
    layout->addLayout(file);
    // No access key C or P: the main window's Alt+C and Alt+P stay Compute and Print.
    const auto button = [&](QBoxLayout* row, const char* name, const QString& text,
                            std::function<void()> run) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        // In a dialog, Enter presses an auto-default button. Switching that off keeps Enter in a
        // field from starting an edit or a save.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [run = std::move(run)] { RunHandler(run); });
        row->addWidget(b);
        return b;
    };
    button(sections, "ClubAddSection", tr("&New section…"), [this] { addSection(); });
    // These buttons act on a chosen section, and showSelection disables them while there is none.
    // New section and the two save buttons stay out of the list because they need no selection.
    sectionButtons_ = {
        button(sections, "ClubRemoveSection", tr("Re&move"), [this] { removeSection(); }),
        button(sections, "ClubMoveUp", tr("Move &up"), [this] { moveSection(-1); }),
        button(sections, "ClubMoveDown", tr("Move do&wn"), [this] { moveSection(1); }),
        button(sections, "ClubDuplicate", tr("Dupl&icate"), [this] { duplicateSection(); }),
        button(file, "ClubLoadIntoForm", tr("&Load into form"), [this] { loadIntoForm(); }),
        button(file, "ClubTakeFromForm", tr("&Take from form"), [this] { takeFromForm(); })};
    // Kept apart from sectionButtons_ because a selection is not enough for it: the section must
    // also have a profile.
    profileButton_ =
        button(sections, "ClubEditProfile", tr("Edit pro&file…"), [this] { editProfile(); });
    sections->addStretch();
    file->addStretch();
    button(file, "ClubSave", tr("Sa&ve"), [this] { save(); });
    button(file, "ClubSaveAs", tr("Save &as…"), [this] { saveAs(); });

    sectionForm_ = new TSectionForm(this);
    layout->addWidget(sectionForm_);
    sectionButtons_.push_back(sectionForm_->apply);
    connect(sectionForm_->apply, &QPushButton::clicked, this,
            [this] { RunHandler([this] { applyForm(); }); });

    // The copies are edited in the table itself.
    table_.setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    table_.setSelectionMode(QAbstractItemView::SingleSelection);
    // Only a user's change to a copies cell gets through: filling_ is set while an edit refills
    // the table. Row and text are copied into the queued call because the refill may replace the
    // item before or while the call runs.
    connect(&table_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!filling_ && item->column() == ClubCopiesColumn) {
            // After the table has finished with the cell: the edit fills the table anew.
            QMetaObject::invokeMethod(
                this,
                [this, row = item->row(), copies = item->text()] {
                    RunHandler([&] { setCopies(row, copies); });
                },
                Qt::QueuedConnection);
        }
    });
    // Selecting a row reloads the form from club_, so values typed there but not applied are
    // dropped.
    connect(&table_, &QTableWidget::itemSelectionChanged, this,
            [this] { RunHandler([this] { showSelection(); }); });
    // The caller has already filled the table, so only the edit flags and the first selection
    // remain to be set. The latter also gives the form and the buttons their first state.
    followTable();
    selectSection(0);
}

// Any row outside the mapping gives -1, which also covers a queued copies edit whose row has gone
// by the time it runs.
int TClubEditor::sectionOfRow(int row) const {
    return row >= 0 && row < static_cast<int>(rowSection_.size()) ? rowSection_[row] : -1;
}

int TClubEditor::selectedSection() const {
    const QList<QTableWidgetItem*> items = table_.selectedItems();
    return items.isEmpty() ? -1 : sectionOfRow(items.front()->row());
}

// The common precondition of the edits that work on the selection: it turns "no row" into a
// message for the user, so callers can use the result as an index without testing it.
std::size_t TClubEditor::selected() const {
    const int section = selectedSection();
    if (section < 0) {
        throw TFailure(tr("Choose a section in the table first").toStdString());
    }
    return static_cast<std::size_t>(section);
}

// A profile section can fill several rows, one for each piece it was cut into; the loop stops at
// the first.
void TClubEditor::selectSection(int section) {
    for (int row = 0; row < static_cast<int>(rowSection_.size()); ++row) {
        if (rowSection_[row] == section) {
            table_.selectRow(row);
            break;
        }
    }
    // Called directly as well, because selecting a row that is already selected emits no signal,
    // while the section behind it may have new content after an edit.
    showSelection();
}

// Only the copies may be edited in the table.
void TClubEditor::followTable() {
    // Changing an item's flags makes the table emit itemChanged. Unblocked, the constructor's call
    // would queue a setCopies for each row's copies cell.
    const QSignalBlocker quiet(&table_);
    for (int row = 0; row < table_.rowCount(); ++row) {
        for (int column = 0; column < table_.columnCount(); ++column) {
            // A cell that was never given an item returns null.
            if (QTableWidgetItem* item = table_.item(row, column); item != nullptr) {
                const Qt::ItemFlags flags = item->flags();
                item->setFlags(column == ClubCopiesColumn ? flags | Qt::ItemIsEditable
                                                          : flags & ~Qt::ItemIsEditable);
            }
        }
    }
}

void TClubEditor::showSelection() {
    const int section = selectedSection();
    // While the table is being refilled its selection can change at moments when rows and sections
    // do not yet match. reread calls selectSection afterwards, which brings the form up to date.
    if (filling_ || section >= static_cast<int>(club_.sections.size())) {
        return;
    }
    for (QPushButton* b : sectionButtons_) {
        b->setEnabled(section >= 0);
    }
    // The test for a selection must come first, since -1 converted to an index would be far out of
    // range.
    profileButton_->setEnabled(section >= 0 &&
                               club_.sections[static_cast<std::size_t>(section)].profile);
    sectionForm_->setEnabled(section >= 0);
    if (section >= 0) {
        // The artwork is passed as the file's own JSON text, because the form shows the path as
        // written there and not as resolved from the club's folder.
        sectionForm_->showSection(club_.sections[static_cast<std::size_t>(section)],
                                  club::SectionMemberText(text_, fileName_,
                                                          static_cast<std::size_t>(section),
                                                          "artwork"));
    }
}

void TClubEditor::reread(std::string text, int select) {
    // Read and computed before anything changes: a club that cannot be shown is refused.
    club::TClub club = club::ParseClub(text, fileName_);
    // The job is computed from the local club, so a failure here leaves text_, club_ and the table
    // as they were.
    club::TClubJob job = club::ClubJobOf(club);
    // Has to be taken before text_ is replaced, since isModified() compares text_ with saved_.
    const bool wasModified = isModified();
    text_ = std::move(text);
    club_ = std::move(club);
    // Must come before show_, which takes the job by move, and before selectSection, which looks
    // the section up in the new mapping.
    rowSection_ = RowSections(club_, job.club);
    filling_ = true;
    show_(std::move(job));
    followTable();
    filling_ = false;
    selectSection(select);
    // Signals only a change of state. A second edit in a row is silent, while an edit that brings
    // back the saved bytes reports false.
    if (wasModified != isModified()) {
        emit modifiedChanged(isModified());
    }
}

void TClubEditor::editProfile() {
    const std::size_t section = selected();
    if (!club_.sections[section].profile) {
        throw TFailure(tr("The section '%1' has no profile: its entries are in the form below")
                           .arg(QString::fromStdString(club_.sections[section].name))
                           .toStdString());
    }
    TProfileDialog dialog(club_.sections[section], this);
    // A ProfileEditor that was set answers in place of the modal dialog. Anything but acceptance
    // leaves the text alone.
    if (!(editProfile_ ? editProfile_(dialog) : dialog.exec() == QDialog::Accepted)) {
        return;
    }
    // Only what the dialog changed is written: a member equal to the file's (as JSON values,
    // "3.20" as 3.2) keeps its bytes, and one the file leaves out stays out at its default.
    const auto same = club::SameJsonValue;
    // The values are JSON text, so the method needs its inner quotes to compare equal to a string
    // member.
    const std::map<std::string, std::string> defaults = {{"copies", "1"}, {"method", "\"bands\""}};
    std::vector<club::TMemberEdit> edits;
    for (const TJsonMember& member : dialog.members()) {
        const auto now = club::SectionMemberText(text_, fileName_, section, member.key);
        // The stations keep the file's layout: only a changed one is written anew.
        const std::string value = now && !member.items.empty()
                                      ? club::ArrayWithItems(*now, member.items)
                                      : MemberValueText(member);
        const auto fallback = defaults.find(member.key);
        // A member present in the file is skipped when its value is equal; an absent one is
        // skipped when the dialog gives its default. With no "copies" in the file, 1 writes
        // nothing and 3 adds the member. An absent member without an entry in defaults is written
        // whenever the dialog returns it.
        if (now ? same(*now, value) : fallback != defaults.end() && same(fallback->second, value)) {
            continue;
        }
        edits.push_back({member.key, value});
    }
    if (!edits.empty()) {
        // The changes go in as one edit, so the club is read and computed once and they are
        // accepted or refused together.
        apply(club::EditSection(text_, fileName_, section, edits), static_cast<int>(section));
    }
}

void TClubEditor::apply(club::TClubTextEdit edit, int select) {
    reread(std::move(edit.text), select);
}

void TClubEditor::addSection() {
    if (!entries_.read) {
        return;
    }
    const TFormEntries entries = entries_.read();
    const std::string separator = DecimalSeparator();
    // Converted before the name is asked for, so an entry that is no number is refused at once and
    // not after the user has thought of a name.
    const std::vector<club::TMemberText> numbers = {
        {"diameter1", JsonNumberOfEntry(entries.diameter1.toStdString(), separator)},
        {"diameter2", JsonNumberOfEntry(entries.diameter2.toStdString(), separator)},
        {"distance", JsonNumberOfEntry(entries.distance.toStdString(), separator)}};
    // With two sections in the club the suggestion starts from "section 3", and UnusedSectionName
    // settles on a name that is free.
    QString name = QString::fromStdString(club::UnusedSectionName(
        club_, tr("section").toStdString() + " " + std::to_string(club_.sections.size() + 1)));
    // Repeats for an empty name or one already used, offering the last answer for correction.
    // Cancelling ends it, and any other failure leaves the method through the caller's handler.
    for (;;) {
        const auto answer = askText_
                                ? askText_(tr("New section"), tr("Name of the new section:"), name)
                                : std::nullopt;
        if (!answer) {
            return;
        }
        name = answer->trimmed();
        if (name.isEmpty()) {
            TApplication::instance()->handleFailure(
                TFailure(tr("A section needs a name").toStdString()));
            continue;
        }
        std::vector<club::TMemberText> members = {{"name", JsonString(name.toStdString())}};
        members.insert(members.end(), numbers.begin(), numbers.end());
        members.push_back({"copies", "1"});
        try {
            // The section count is read before apply changes the club, so the old count is the
            // index of the appended section.
            apply(club::AppendSection(text_, fileName_, members),
                  static_cast<int>(club_.sections.size()));
            return;
        } catch (const club::TDuplicateSection& duplicate) {
            // Another name, then.
            TApplication::instance()->handleFailure(duplicate);
        }
    }
}

void TClubEditor::removeSection() {
    const std::size_t section = selected();
    // club_ still holds the old count when the new selection is worked out, so size() - 2 is the
    // last index after the removal. Of three sections, removing index 2 selects min(2, 1) = 1, and
    // removing index 0 selects 0.
    club::TClubTextEdit edit = club::RemoveSection(text_, fileName_, section);
    // The section that takes its place, or the new last one.
    apply(std::move(edit), static_cast<int>(std::min(section, club_.sections.size() - 2)));
}

void TClubEditor::moveSection(int by) {
    const std::size_t section = selected();
    // Signed, so that moving the first section up gives -1 and is caught below instead of wrapping
    // to a huge index.
    const long to = static_cast<long>(section) + by;
    if (to < 0 || to >= static_cast<long>(club_.sections.size())) {
        return; // already first or last
    }
    apply(club::MoveSection(text_, fileName_, section, static_cast<std::size_t>(to)),
          static_cast<int>(to));
}

void TClubEditor::duplicateSection() {
    const std::size_t section = selected();
    const std::string name = club::UnusedSectionName(club_, club_.sections[section].name);
    // The copy stands directly after its source, so section + 1 selects it.
    apply(club::DuplicateSection(text_, fileName_, section, name), static_cast<int>(section + 1));
}

void TClubEditor::setCopies(int row, const QString& text) {
    const int section = sectionOfRow(row);
    if (section < 0) {
        return;
    }
    const QString copies = text.trimmed();
    // Text such as "2.5" or "many" fails toInt and goes in as a JSON string, while " 05 " is
    // trimmed and becomes 5.
    bool whole = false;
    const int number = copies.toInt(&whole);
    // A whole number goes in as JSON writes it ("+5" and "05" as 5) for the reader to judge;
    // anything else as the text it is, which the reader refuses with its reason.
    const std::string value = whole ? std::to_string(number) : JsonString(copies.toStdString());
    // A refused edit stops before the table is refilled, so the cell would keep the typed text.
    // Rereading the unchanged text_ fills it again from the file's values.
    try {
        apply(club::EditSection(text_, fileName_, static_cast<std::size_t>(section),
                                {{"copies", value}}),
              section);
    } catch (...) {
        // The cell shows the copies the file has again.
        reread(text_, section);
        // Passed on so that the RunHandler around the queued call still receives the reason.
        throw;
    }
}

void TClubEditor::applyForm() {
    const std::size_t section = selected();
    // The comparison is with the section last shown, which showSelection keeps in step with the
    // selected row.
    const std::vector<club::TMemberEdit> edits = sectionForm_->edits();
    if (edits.empty()) {
        return;
    }
    apply(club::EditSection(text_, fileName_, section, edits), static_cast<int>(section));
}

void TClubEditor::loadIntoForm() {
    // Works with the table row, not the file's section, because a profile's rows are separate
    // pieces with ends of their own. The job computed again below has one section for each row, in
    // the same order.
    const QList<QTableWidgetItem*> items = table_.selectedItems();
    if (items.isEmpty() || !entries_.write) {
        throw TFailure(tr("Choose a section in the table first").toStdString());
    }
    const int row = items.front()->row();
    club::TClubJob job = club::ClubJobOf(club_);
    const club::TClubSection& shown = job.club.sections.at(static_cast<std::size_t>(row));
    if (job.results.at(static_cast<std::size_t>(row)).shape == TTemplateKind::Gore) {
        throw TFailure(tr("A gore has no two ends to put into the entries").toStdString());
    }
    // The numbers as the file writes them (a circumference as its diameter), in the window's
    // separator.
    const TEntries entries = club::ComputeClubSection(shown, fileName_).entries;
    const QString separator = QString::fromStdString(DecimalSeparator());
    // Turns a file's number into what the user would type: "4.5" becomes "4,5" under a decimal
    // comma. JsonNumberOfEntry goes the other way in takeFromForm.
    const auto typed = [&](const std::string& text) {
        return QString::fromStdString(text).replace('.', separator);
    };
    entries_.write({typed(entries.d1), typed(entries.d2), typed(entries.dist)});
}

void TClubEditor::takeFromForm() {
    const std::size_t section = selected();
    if (!entries_.read) {
        return;
    }
    const TFormEntries entries = entries_.read();
    const std::string separator = DecimalSeparator();
    // Both circumferences are removed in the same edit that sets the diameters, so no text in
    // between holds both. An entry that is no number throws while the list is being built, before
    // the text is touched.
    apply(club::EditSection(
              text_, fileName_, section,
              {{"circumference1", std::nullopt},
               {"circumference2", std::nullopt},
               {"diameter1", JsonNumberOfEntry(entries.diameter1.toStdString(), separator)},
               {"diameter2", JsonNumberOfEntry(entries.diameter2.toStdString(), separator)},
               {"distance", JsonNumberOfEntry(entries.distance.toStdString(), separator)}}),
          static_cast<int>(section));
}

void TClubEditor::setSectionMember(int section, const std::string& key,
                                   const std::string& jsonText) {
    // The section comes from the caller and not from the selection, so -1, which sectionOfRow and
    // selectedSection return for none, is refused here.
    if (section < 0) {
        throw TFailure(tr("Choose a section in the table first").toStdString());
    }
    apply(club::EditSection(text_, fileName_, static_cast<std::size_t>(section),
                            {{key, jsonText.empty() ? std::nullopt : std::optional(jsonText)}}),
          section);
}

void TClubEditor::writeTo(const QString& path) {
    const std::string file = QFile::encodeName(path).toStdString();
    if (IsReadOnlyFile(file)) {
        throw TFailure(tr("Cannot write '%1': it is read-only").arg(path).toStdString());
    }
    // What another program wrote to the file since it was read is not overwritten unasked.
    if (path == path_ && QFileInfo::exists(path) && club::ReadClubText(file) != saved_) {
        throw TFailure(tr("%1 has changed since it was read: save the club under another name")
                           .arg(QFileInfo(path).fileName())
                           .toStdString());
    }
    // Output failures are rethrown as TFailure, the type this panel uses for its own messages. The
    // callers update saved_ only after this method returns, so a failed write leaves the club
    // marked as it was.
    try {
        WriteFileReplacing(file, text_);
    } catch (const TOutputFailure& failure) {
        throw TFailure(failure.what());
    }
}

bool TClubEditor::save() {
    // Set only once writeTo has returned, so a write that throws leaves it false along with the
    // old saved_.
    bool saved = false;
    RunHandler([&] {
        writeTo(path_);
        saved_ = text_;
        saved = true;
        emit modifiedChanged(false);
        emit statusMessage(SavedText(path_, 0));
    });
    return saved;
}

bool TClubEditor::saveAs() {
    // Without a file chooser the path is empty, which counts as cancelled.
    const QString path =
        chooseFile_ ? chooseFile_(tr("Save club as"), path_, tr("Club files (*.json)")) : QString();
    if (path.isEmpty()) {
        return false;
    }
    bool saved = false;
    RunHandler([&] {
        // Written while path_ still names the old file, so choosing that same file again keeps the
        // check for changes made by another program. If the write fails, the editor stays with the
        // old file.
        writeTo(path);
        const QString before = path_;
        path_ = path;
        fileName_ = QFile::encodeName(path).toStdString();
        // Updated before reread, which then sees an unmodified club both before and after and
        // emits nothing; modifiedChanged is therefore emitted explicitly below.
        saved_ = text_;
        saved = true;
        // A relative artwork file is found from the club file's folder: read it from there.
        reread(text_, std::max(selectedSection(), 0));
        emit modifiedChanged(false);
        emit statusMessage(SavedText(path_, 0));
    });
    return saved;
}

} // namespace clubdeco::ui
