// The profile dialog: every change of an entry reads the whole section as a club file would and
// draws what it gives, so that what OK returns is what the side view showed.
#include "ui/profile_dialog.h"

#include "club/profile_picture.h"
#include "core/decimal_text.h"
#include "core/failure.h"
#include "core/json_text.h"
#include "core/number_text.h"
#include "ui/profile_view.h"
#include "ui/translations.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>

namespace clubdeco::ui {

namespace {

// Edits one profile section as a form, a table of stations and a side view. The entries are the
// only record of the section: members() turns them into JSON text, section() has that text read
// into a TClubSection, and refresh() draws the result or shows why there is none, enabling OK to
// match. Widget signals lead to refresh(), so code that changes several cells first sets filling_,
// which makes refresh() return at once, then restores it and refreshes when the table is whole.
// Both constructors need build() to run before anything else.
const char* const MethodNames[] = {"bands", "gores", "auto"};

// A number of the file (C locale) as the user types it.
QString typed(const std::string& text) {
    QString out = QString::fromStdString(text);
    // A file's "0.02" becomes "0,02" where the decimal separator is a comma; text without a point,
    // an empty one included, comes back as it was.
    out.replace('.', QString::fromStdString(DecimalSeparator()));
    return out;
}

// An entry as a JSON number, refused when no double holds it: the club file's reader would
// refuse it too, at a place in a text the user never sees.
std::string jsonNumber(const QString& entry) {
    const std::string json = JsonNumberOfTyped(entry.toStdString(), DecimalSeparator());
    double value = 0;
    // std::from_chars ignores the locale, as JSON does, and reports a number such as 1e999 as out
    // of range. The check of `end` also refuses text that is a number only in its first part.
    const auto [end, error] = std::from_chars(json.data(), json.data() + json.size(), value);
    if (error != std::errc{} || end != json.data() + json.size()) {
        throw TFailure(
            QCoreApplication::translate("clubdeco::ui::TProfileDialog", "%1 is out of range")
                .arg(entry.trimmed())
                .toStdString());
    }
    // The text goes on rather than the parsed double, which served only as the check, so no digits
    // are lost to a conversion.
    return json;
}

} // namespace

// Starts a new section with two empty stations. The single refresh() at the end replaces one for
// each widget touched on the way.
TProfileDialog::TProfileDialog(QWidget* parent) : QDialog(parent) {
    build();
    filling_ = true;
    name_->setText(tr("body"));
    insertRow(0);
    insertRow(1);
    placeFirstRow();
    filling_ = false;
    refresh();
}

// Fills the form from an existing section. A section without a profile leaves the table with no
// rows, and its method and strain as build() set them. setStation() ends in a refresh() of its
// own, which filling_ holds back until all stations are in.
TProfileDialog::TProfileDialog(const club::TClubSection& section, QWidget* parent)
    : QDialog(parent) {
    build();
    filling_ = true;
    name_->setText(QString::fromStdString(section.name));
    copies_->setValue(section.copies);
    if (section.profile) {
        const club::TClubProfile& profile = *section.profile;
        // The enum's value serves as the list index here, and members() uses the same index into
        // MethodNames, so a new method needs the same position in all three.
        method_->setCurrentIndex(static_cast<int>(profile.method));
        strain_->setText(typed(ShortestText(profile.strain)));
        for (std::size_t i = 0; i < profile.stations.size(); ++i) {
            const club::TProfileStationText& station = profile.stations[i];
            const int row = static_cast<int>(i);
            insertRow(row);
            // Distance wins when a station has both texts, and also when it has neither: the row
            // then shows Distance with an empty place.
            const bool z = station.distanceText.empty() && !station.zText.empty();
            setStation(row,
                       station.kind == club::TEndKind::Diameter ? TSizeKind::Diameter
                                                                : TSizeKind::Circumference,
                       typed(station.sizeText), z ? TPlaceKind::Z : TPlaceKind::Distance,
                       typed(z ? station.zText : station.distanceText));
        }
    }
    placeFirstRow();
    filling_ = false;
    refresh();
}

// Creates the widgets and connects them. The entries above the table are connected last, because
// refresh() uses message_, ok_ and view_, which must exist before a signal can reach it.
void TProfileDialog::build() {
    setObjectName("ProfileDialog");
    setWindowTitle(tr("Profile section"));

    name_ = new QLineEdit(this);
    name_->setObjectName("ProfileName");
    copies_ = new QSpinBox(this);
    copies_->setObjectName("ProfileCopies");
    // QSpinBox also clamps setValue() to this range, so set the range before a section's copies
    // are filled in.
    copies_->setRange(1, club::MaxCopies);
    method_ = new QComboBox(this);
    method_->setObjectName("ProfileMethod");
    // In the order of TProfileMethod.
    method_->addItem(tr("Bands"), MethodNames[0]);
    method_->addItem(tr("Gores"), MethodNames[1]);
    method_->addItem(tr("Auto: gores where it is ball-like, bands elsewhere"), MethodNames[2]);
    strain_ = new QLineEdit(this);
    strain_->setObjectName("ProfileStrain");
    // Only a hint: text() stays empty while it shows, and members() then leaves the strain out
    // instead of writing 0.02.
    strain_->setPlaceholderText(typed("0.02"));
    strain_->setToolTip(tr("The largest stretch the material takes, as a fraction: paper 0.005, "
                           "calendered vinyl 0.01, cast vinyl 0.03")
                            .replace('.', QString::fromStdString(DecimalSeparator())));

    auto* form = new QFormLayout;
    form->addRow(tr("&Name:"), name_);
    form->addRow(tr("&Copies:"), copies_);
    form->addRow(tr("&Method:"), method_);
    form->addRow(tr("&Strain:"), strain_);

    table_ = new QTableWidget(0, 4, this);
    table_->setObjectName("ProfileStations");
    table_->setHorizontalHeaderLabels(
        {tr("Measured"), tr("Size (cm)"), tr("Placed by"), tr("Place (cm)")});
    table_->horizontalHeaderItem(PlaceKindColumn)
        ->setToolTip(tr("Distance: along the surface from the station before (a tape on the "
                        "club). z: along the axis from the first station (calipers, a ruler)"));
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // itemChanged comes for code's changes of an item's text, flags or tooltip as well as for the
    // user's typing, which is why the row methods below set filling_.
    connect(table_, &QTableWidget::itemChanged, this, [this] { refresh(); });

    add_ = new QPushButton(tr("&Add station"), this);
    add_->setObjectName("AddStation");
    insert_ = new QPushButton(tr("&Insert station"), this);
    insert_->setObjectName("InsertStation");
    remove_ = new QPushButton(tr("&Remove station"), this);
    remove_->setObjectName("RemoveStation");
    for (QPushButton* button : {add_, insert_, remove_}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in an entry
        // could then add a station instead of pressing OK.
        button->setAutoDefault(false);
    }
    connect(add_, &QPushButton::clicked, this, &TProfileDialog::addStation);
    connect(insert_, &QPushButton::clicked, this, &TProfileDialog::insertStation);
    connect(remove_, &QPushButton::clicked, this, &TProfileDialog::removeStation);
    auto* rowButtons = new QHBoxLayout;
    rowButtons->addWidget(add_);
    rowButtons->addWidget(insert_);
    rowButtons->addWidget(remove_);
    rowButtons->addStretch();

    view_ = new TProfileView(this);
    message_ = new QLabel(this);
    message_->setObjectName("ProfileMessage");
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    message_->setStyleSheet("color: #b00000");

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons_->button(QDialogButtonBox::Ok);
    connect(buttons_, &QDialogButtonBox::accepted, this, &TProfileDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &TProfileDialog::reject);

    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addWidget(table_, 1);
    left->addLayout(rowButtons);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 4);
    top->addWidget(view_, 5);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(message_);
    layout->addWidget(buttons_);

    connect(name_, &QLineEdit::textChanged, this, [this] { refresh(); });
    connect(copies_, &QSpinBox::valueChanged, this, [this] { refresh(); });
    connect(method_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    connect(strain_, &QLineEdit::textChanged, this, [this] { refresh(); });
    resize(1060, 600);
}

// Gives the new row its two lists and two empty items, which the other methods rely on finding.
// The earlier value of filling_ is restored rather than set to false, so a constructor that is
// still filling stays quiet. Row numbers and the first row's state are left to placeFirstRow(),
// and the refresh to the caller.
void TProfileDialog::insertRow(int row) {
    const bool was = filling_;
    filling_ = true;
    table_->insertRow(row);
    auto* size = new QComboBox(table_);
    size->addItem(tr("Diameter"));
    size->addItem(tr("Circumference"));
    auto* place = new QComboBox(table_);
    place->addItem(tr("Distance"));
    place->addItem(tr("z"));
    place->setToolTip(tr("Distance: along the surface from the station before (a tape on the "
                         "club). z: along the axis from the first station (calipers, a ruler)"));
    for (QComboBox* box : {size, place}) {
        // A list set as a cell widget does not raise itemChanged, so it needs its own connection.
        // The lambda holds no row number, since rows move when others are inserted or removed.
        connect(box, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    }
    table_->setCellWidget(row, SizeKindColumn, size);
    table_->setCellWidget(row, PlaceKindColumn, place);
    table_->setItem(row, SizeColumn, new QTableWidgetItem);
    table_->setItem(row, PlaceColumn, new QTableWidgetItem);
    filling_ = was;
}

// The first station is where the profile starts: it has no place to type.
void TProfileDialog::placeFirstRow() {
    const bool was = filling_;
    filling_ = true;
    // Every row is visited, not just the first: after an insertion at the top the former first
    // station is row 1 and must become editable again, and all the numbers below a change shift.
    for (int row = 0; row < table_->rowCount(); ++row) {
        const bool first = row == 0;
        table_->cellWidget(row, PlaceKindColumn)->setEnabled(!first);
        QTableWidgetItem* place = table_->item(row, PlaceColumn);
        const Qt::ItemFlags editable =
            Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
        if (first) {
            // The text is really erased. When the first station is removed, the next one loses its
            // place here, and it starts blank if another station is later put before it.
            place->setText({});
            place->setFlags(Qt::ItemIsEnabled);
            place->setToolTip(tr("The first station is where the profile starts"));
        } else {
            place->setFlags(editable);
            place->setToolTip({});
        }
        table_->setVerticalHeaderItem(row, new QTableWidgetItem(QString::number(row + 1)));
    }
    filling_ = was;
}

// Writes one existing row in a single step. List index 0 stands for Diameter and Distance, as
// members() reads them back. A place given for row 0 is dropped, since the profile starts there.
// The closing refresh() takes effect only if the caller was not already filling.
void TProfileDialog::setStation(int row, TSizeKind sizeKind, const QString& size,
                                TPlaceKind placeKind, const QString& place) {
    const bool was = filling_;
    filling_ = true;
    static_cast<QComboBox*>(table_->cellWidget(row, SizeKindColumn))
        ->setCurrentIndex(sizeKind == TSizeKind::Diameter ? 0 : 1);
    static_cast<QComboBox*>(table_->cellWidget(row, PlaceKindColumn))
        ->setCurrentIndex(placeKind == TPlaceKind::Distance ? 0 : 1);
    table_->item(row, SizeColumn)->setText(size);
    if (row > 0) {
        table_->item(row, PlaceColumn)->setText(place);
    }
    filling_ = was;
    refresh();
}

void TProfileDialog::addStation() {
    const int row = table_->rowCount();
    insertRow(row);
    // A station measured like the one before it.
    if (row > 0) {
        for (int column : {SizeKindColumn, PlaceKindColumn}) {
            // insertRow() has restored filling_ by now, so a kind other than index 0 refreshes at
            // once; the row already has its widgets and items, so that is harmless.
            static_cast<QComboBox*>(table_->cellWidget(row, column))
                ->setCurrentIndex(kindOf(row - 1, column));
        }
    }
    placeFirstRow();
    table_->setCurrentCell(row, SizeColumn);
    // Still needed when both copied kinds are index 0: setting a list to the index it already has
    // sends no signal.
    refresh();
}

void TProfileDialog::insertStation() {
    // The new station goes above the current row; without a current row currentRow() is -1 and it
    // goes to the top. Its kinds stay Diameter and Distance, not copied from a neighbour as
    // addStation() does.
    const int row = std::max(0, table_->currentRow());
    insertRow(row);
    placeFirstRow();
    table_->setCurrentCell(row, SizeColumn);
    refresh();
}

void TProfileDialog::removeStation() {
    const int row = table_->currentRow();
    if (row < 0 || row >= table_->rowCount()) {
        return;
    }
    table_->removeRow(row);
    if (table_->rowCount() > 0) {
        placeFirstRow();
        // Keeps the selection at the same position, or on the new last row: removing row 2 of
        // three leaves two rows, and min(2, 1) selects row 1.
        table_->setCurrentCell(std::min(row, table_->rowCount() - 1), SizeColumn);
    }
    refresh();
}

QString TProfileDialog::cell(int row, int column) const {
    const QTableWidgetItem* item = table_->item(row, column);
    return item ? item->text().trimmed() : QString();
}

// Valid only for the two kind columns of an existing row; other cells hold no widget, and the cast
// result is used unchecked.
int TProfileDialog::kindOf(int row, int column) const {
    return static_cast<const QComboBox*>(table_->cellWidget(row, column))->currentIndex();
}

// Collects the entries as JSON members for both section() and sectionText(), so the text and the
// section cannot differ. Throws TFailure for an empty name or a number that cannot be used.
std::vector<TJsonMember> TProfileDialog::members() const {
    const QString name = name_->text().trimmed();
    if (name.isEmpty()) {
        throw TFailure(tr("A section needs a name").toStdString());
    }
    // Values are finished JSON text, hence the quoting of the name and the bare copies. The clamp
    // turns the index -1 of a list without a selection into 0, bands.
    std::vector<TJsonMember> out = {
        {"name", JsonString(name.toStdString()), {}},
        {"copies", std::to_string(copies_->value()), {}},
        {"method", JsonString(MethodNames[std::clamp(method_->currentIndex(), 0, 2)]), {}}};
    if (!strain_->text().trimmed().isEmpty()) {
        try {
            out.push_back({"strain", jsonNumber(strain_->text()), {}});
        } catch (const TFailure& failure) {
            // Thrown again with the entry's name in front, since the number alone would not tell
            // the user where to look.
            throw TFailure(tr("Strain: %1").arg(WindowMessage(failure)).toStdString());
        }
    }
    TJsonMember profile{"profile", {}, {}};
    for (int row = 0; row < table_->rowCount(); ++row) {
        const bool diameter = kindOf(row, SizeKindColumn) == 0;
        const bool distance = kindOf(row, PlaceKindColumn) == 0;
        // An empty entry is left out: the club file's reader says what is missing.
        const auto number = [&](int column, const QString& field) -> std::string {
            const QString text = cell(row, column);
            try {
                return text.isEmpty() ? std::string() : jsonNumber(text);
            } catch (const TFailure& failure) {
                // Counts from 1, like the row headers placeFirstRow() writes.
                throw TFailure(tr("Station %1, %2: %3")
                                   .arg(row + 1)
                                   .arg(field, WindowMessage(failure))
                                   .toStdString());
            }
        };
        // A size of 31.4 by circumference and a distance of 5 give {"circumference": 31.4,
        // "distance": 5}.
        std::string station = "{";
        const std::string size =
            number(SizeColumn, diameter ? tr("diameter") : tr("circumference"));
        if (!size.empty()) {
            station += std::string(diameter ? "\"diameter\": " : "\"circumference\": ") + size;
        }
        if (row > 0) {
            const std::string place = number(PlaceColumn, distance ? tr("distance") : tr("z"));
            if (!place.empty()) {
                // The comma depends on the size being there: with the size left empty the station
                // is {"distance": 5}, still valid JSON for the reader to judge.
                station += std::string(size.empty() ? "" : ", ") +
                           (distance ? "\"distance\": " : "\"z\": ") + place;
            }
        }
        profile.items.push_back(station + "}");
    }
    if (profile.items.empty()) {
        // Without stations there are no items to write, so the empty array is given as the value
        // itself.
        profile.value = "[]";
    }
    out.push_back(std::move(profile));
    return out;
}

QString TProfileDialog::sectionText() const {
    return QString::fromStdString(SectionObjectText(members()));
}

// Reads the entries anew at each call and keeps no result, so it throws TFailure whenever they do
// not make a section.
club::TClubSection TProfileDialog::section() const {
    return ReadSectionMembers(members(), tr("Profile").toStdString());
}

// Ends in one of three states: a picture with OK enabled, a picture with OK disabled because the
// section cannot be cut, or no picture and the failure's message. An overshoot warning alone
// leaves OK enabled.
void TProfileDialog::refresh() {
    if (filling_) {
        return;
    }
    try {
        const club::TClubSection read = section();
        club::TProfilePicture picture = club::ProfilePictureOf(read, tr("Profile").toStdString());
        // Why it cannot be cut, and whether the stations are too far apart for the curve.
        QStringList notes;
        if (!picture.cutFailure.empty()) {
            notes << WindowText(QString::fromStdString(picture.cutFailure));
        }
        if (const QString warning = TProfileView::OvershootWarning(picture.overshootMm);
            !warning.isEmpty()) {
            notes << warning;
        }
        message_->setText(notes.join('\n'));
        ok_->setEnabled(picture.cutFailure.empty());
        // Moved away last, as the lines above still read cutFailure and overshootMm from it.
        view_->setPicture(std::move(picture));
    } catch (const TFailure& failure) {
        message_->setText(WindowMessage(failure));
        ok_->setEnabled(false);
        view_->setPicture(std::nullopt, tr("The stations give no profile yet"));
    }
}

void TProfileDialog::accept() {
    // Judges the entries as they stand now and uses the OK button's state as the verdict; when it
    // is disabled the dialog stays open with the message showing.
    refresh();
    if (ok_->isEnabled()) {
        QDialog::accept();
    }
}

} // namespace clubdeco::ui
