// The window's decoration: loading, saving, the template it makes and its dialog.
#include "ui/decoration_dialog.h"

#include "club/club_file.h"
#include "core/failure.h"
#include "qt/artwork_reader.h"
#include "ui/application.h"
#include "ui/settings.h"
#include "ui/wrap_preview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <cmath>
#include <memory>

namespace clubdeco::ui {

namespace {

// Load and save must open the same group; under another name the values already stored would be
// missed and Load would return its defaults.
const char* const Group = "decoration";

// A value that is missing, not a number or outside the inclusive range gives `fallback`; it is not
// clamped. With a range of 0 to 10 and a fallback of 0, a stored 12 comes back as 0, not 10.
int countOr(const QSettings& settings, const char* key, int lowest, int highest, int fallback) {
    bool ok = false;
    const int value = settings.value(key).toInt(&ok);
    return ok && value >= lowest && value <= highest ? value : fallback;
}

// The same rule for fractions, again with both bounds included: a stored spiral pitch of 0 passes,
// and Load then takes it for no spiral.
double numberOr(const QSettings& settings, const char* key, double lowest, double highest,
                double fallback) {
    bool ok = false;
    const double value = settings.value(key).toDouble(&ok);
    return ok && std::isfinite(value) && value >= lowest && value <= highest ? value : fallback;
}

// The artwork last read, kept while its file is unchanged: a preview that changes the stripes
// does not read and parse it again.
struct TReadArtwork {
    QString path;
    QDateTime modified;
    // No file has this size, so an entry that was never filled cannot match one.
    qint64 size = -1;
    // Shared, so a caller still wrapping this artwork keeps it alive when the next read replaces
    // the entry.
    std::shared_ptr<const TArtwork> artwork;
};

// One entry for the whole program, made at the first call. Nothing locks it, so readArtwork is to
// be called from one thread.
TReadArtwork& lastRead() {
    static TReadArtwork read;
    return read;
}

// The kept artwork is returned only if path, modification time and size all match. The path is
// compared as text, so another spelling of the same file is read afresh.
std::shared_ptr<const TArtwork> readArtwork(const QString& path) {
    const QFileInfo info(path);
    TReadArtwork& last = lastRead();
    if (last.artwork && last.path == path && info.exists() &&
        info.lastModified() == last.modified && info.size() == last.size) {
        return last.artwork;
    }
    // A read that throws leaves the entry as it was: the artwork kept before stays usable, and the
    // failing file is tried again at the next call.
    auto artwork =
        std::make_shared<const TArtwork>(ReadArtworkFile(QFile::encodeName(path).toStdString()));
    last = {path, info.lastModified(), info.size(), artwork};
    return artwork;
}

} // namespace

// Fields are compared exactly, not by what they draw: stripes 0 and 1 both mean none yet differ
// here. The artwork is compared by path, so editing the file on disk leaves two decorations equal.
bool TDecorationOptions::operator==(const TDecorationOptions& o) const {
    return stripes == o.stripes && bands == o.bands && notches == o.notches &&
           spiral.starts == o.spiral.starts && spiral.pitchMm == o.spiral.pitchMm &&
           spiral.angleDeg == o.spiral.angleDeg && spiral.leftHand == o.spiral.leftHand &&
           artwork == o.artwork && wrap == o.wrap && bleedMm == o.bleedMm && dpi == o.dpi;
}

// One stripe or one band divides nothing, hence `<= 1`. Wrap, bleed and dpi are left out because
// they matter only with artwork: a bleed of 3 mm alone is still an empty decoration.
bool TDecorationOptions::empty() const {
    return stripes <= 1 && bands <= 1 && !notches && spiral.empty() && artwork.isEmpty();
}

TArtworkReport AttachWindowArtwork(TTemplate& shape, const TDecorationOptions& options) {
    // The shape is checked before the file is read, as the command line checks it.
    ArtworkTargetOf(shape, options.wrap);
    // Holding the shared pointer here keeps the artwork valid for the whole wrap.
    const auto artwork = readArtwork(options.artwork);
    return WrapArtworkOnto(shape, *artwork, options.wrap, options.bleedMm, options.dpi, &EncodePng);
}

// Guides and spiral are made with the template, and the artwork is then wrapped onto that same
// template. A failure in either step passes to the caller, so no half-decorated shape is returned.
TTemplate TDecorationOptions::shapeOf(const club::TSectionResult& section) const {
    TTemplate shape = club::TemplateOf(section, stripes, bands, notches, 0, spiral);
    if (!artwork.isEmpty()) {
        AttachWindowArtwork(shape, *this);
    }
    return shape;
}

// Each setting is tested by itself, so one damaged value costs only its own default and the others
// are kept. The spiral is the exception, since its parts need one another.
TDecorationOptions TDecorationOptions::Load() {
    const auto settings = UserSettings();
    settings->beginGroup(Group);
    TDecorationOptions options;
    options.stripes = countOr(*settings, "stripes", 0, club::MaxStripes, 0);
    options.bands = countOr(*settings, "bands", 0, club::MaxBands, 0);
    // Compared as text: only "true" switches the notches on, and a missing value or "1" leaves
    // them off.
    options.notches = settings->value("notches").toString() == "true";
    options.spiral.starts = countOr(*settings, "spiralStarts", 0, MaxSpiralStarts, 0);
    // Only the measure named by "spiralBy" is read. The other stays 0, which keeps the rule that a
    // spiral has a pitch or an angle, never both.
    if (settings->value("spiralBy").toString() == "angle") {
        options.spiral.angleDeg =
            numberOr(*settings, "spiralAngle", MinSpiralAngleDeg, MaxSpiralAngleDeg, 0);
    } else {
        // Settings hold centimetres, the options millimetres: a stored 6 becomes 60. save divides
        // by 10 again.
        options.spiral.pitchMm = 10 * numberOr(*settings, "spiralPitch", 0, MaxSpiralPitchCm, 0);
    }
    // A spiral whose pitch or angle was lost is none at all.
    if (options.spiral.pitchMm <= 0 && options.spiral.angleDeg <= 0) {
        // This clears the number of starts as well: 3 starts with an unreadable pitch load as no
        // spiral, not as 3 curves without a slope.
        options.spiral = {};
    }
    // Read after the reset above, which would otherwise put the hand back to its default.
    options.spiral.leftHand = settings->value("hand").toString() == "left";
    options.artwork = settings->value("artwork").toString();
    // A missing or unknown name gives Fit.
    options.wrap =
        WrapByName(settings->value("wrap").toString().toStdString()).value_or(TWrap::Fit);
    // The fallbacks 2 and 300 repeat the initial values in TDecorationOptions; change them
    // together, or a first start and a new options object will differ.
    options.bleedMm = numberOr(*settings, "bleed", 0, MaxBleedMm, 2);
    options.dpi = countOr(*settings, "dpi", MinArtworkDpi, MaxArtworkDpi, 300);
    return options;
}

// Writes the keys Load reads, in the same units and words; a change to one needs the matching
// change in the other.
void TDecorationOptions::save() const {
    const auto settings = UserSettings();
    settings->beginGroup(Group);
    settings->setValue("stripes", stripes);
    settings->setValue("bands", bands);
    settings->setValue("notches", notches);
    settings->setValue("spiralStarts", spiral.starts);
    // A positive angle decides, as in setOptions. Without a spiral this stores "pitch" with a
    // pitch of 0, which Load turns back into no spiral.
    settings->setValue("spiralBy", spiral.angleDeg > 0 ? "angle" : "pitch");
    settings->setValue("spiralPitch", spiral.pitchMm / 10);
    settings->setValue("spiralAngle", spiral.angleDeg);
    settings->setValue("hand", spiral.leftHand ? "left" : "right");
    settings->setValue("artwork", artwork);
    settings->setValue("wrap", WrapName(wrap));
    settings->setValue("bleed", bleedMm);
    settings->setValue("dpi", dpi);
    settings->endGroup();
    SyncUserSettings(*settings);
}

// The widgets are built first, then filled, and only then connected. `shapeFor` already runs in
// here, so what it captures must be ready before the dialog is made, and the first previewChanged
// signals go out before a caller can connect to them.
TDecorationDialog::TDecorationDialog(const TDecorationOptions& options, ShapeMaker shapeFor,
                                     QWidget* parent)
    : QDialog(parent), shapeFor_(std::move(shapeFor)) {
    setObjectName("Decoration");
    setWindowTitle(tr("Decoration"));
    auto* columns = new QHBoxLayout(this);
    auto* form = new QFormLayout;
    columns->addLayout(form);

    // Qt shows the special text in place of the lowest value, so with a range from 0 the box reads
    // "none" at 0.
    auto count = [this](const char* name, int lowest, int highest, const QString& none) {
        auto* box = new QSpinBox(this);
        box->setObjectName(name);
        box->setRange(lowest, highest);
        box->setSpecialValueText(none);
        return box;
    };
    stripes_ = count("stripes", 0, club::MaxStripes, tr("none"));
    stripes_->setToolTip(tr("Guide lines dividing the template into stripes round the club"));
    form->addRow(tr("&Stripes:"), stripes_);
    bands_ = count("bands", 0, club::MaxBands, tr("none"));
    bands_->setToolTip(tr("Guide arcs dividing the distance into bands"));
    form->addRow(tr("&Bands:"), bands_);
    notches_ = new QCheckBox(tr("&Notches at a quarter, half and three quarters round"), this);
    notches_->setObjectName("notches");
    form->addRow(notches_);

    starts_ = count("spiralStarts", 0, MaxSpiralStarts, tr("none"));
    starts_->setToolTip(tr("Spiral stripes: curves round the club, evenly spaced"));
    form->addRow(tr("S&piral curves:"), starts_);
    spiralBy_ = new QComboBox(this);
    spiralBy_->setObjectName("spiralBy");
    // The data words are what options() and followSpiral() test, while setOptions selects by
    // index: pitch must stay at 0 and angle at 1. The same holds for the hand and wrap boxes.
    spiralBy_->addItem(tr("Pitch: advance along the club per turn"), "pitch");
    spiralBy_->addItem(tr("Angle to the club's length"), "angle");
    form->addRow(tr("Spiral b&y:"), spiralBy_);
    pitch_ = new QDoubleSpinBox(this);
    pitch_->setObjectName("pitch");
    // The range starts above 0, so once there are spiral curves options() cannot hand out a pitch
    // of 0.
    pitch_->setRange(0.01, MaxSpiralPitchCm);
    pitch_->setDecimals(2);
    pitch_->setSuffix(" cm");
    // Shown until setOptions brings a positive pitch; a decoration without one leaves this value
    // in the box.
    pitch_->setValue(6);
    form->addRow(tr("P&itch:"), pitch_);
    angle_ = new QDoubleSpinBox(this);
    angle_->setObjectName("angle");
    angle_->setRange(MinSpiralAngleDeg, MaxSpiralAngleDeg);
    angle_->setDecimals(1);
    angle_->setSuffix(" °");
    angle_->setValue(35);
    form->addRow(tr("An&gle:"), angle_);
    hand_ = new QComboBox(this);
    hand_->setObjectName("hand");
    hand_->addItem(tr("Right, as a screw thread"), "right");
    hand_->addItem(tr("Left"), "left");
    form->addRow(tr("&Hand:"), hand_);

    artwork_ = new QLineEdit(this);
    artwork_->setObjectName("artwork");
    artwork_->setPlaceholderText(tr("none"));
    auto* choose = new QPushButton(tr("Ch&oose…"), this);
    choose->setObjectName("chooseArtwork");
    auto* artworkRow = new QHBoxLayout;
    artworkRow->addWidget(artwork_);
    artworkRow->addWidget(choose);
    form->addRow(tr("&Artwork:"), artworkRow);
    wrap_ = new QComboBox(this);
    wrap_->setObjectName("wrap");
    wrap_->addItem(tr("Fit: the whole picture on the whole template"), "fit");
    wrap_->addItem(tr("Conformal: shapes kept, cropped at the wide end"), "conformal");
    form->addRow(tr("&Wrap:"), wrap_);
    bleed_ = new QDoubleSpinBox(this);
    bleed_->setObjectName("bleed");
    bleed_->setRange(0, MaxBleedMm);
    bleed_->setDecimals(1);
    bleed_->setSuffix(" mm");
    bleed_->setToolTip(tr("Artwork past the cut line"));
    form->addRow(tr("B&leed:"), bleed_);
    dpi_ = new QSpinBox(this);
    dpi_->setObjectName("dpi");
    dpi_->setRange(MinArtworkDpi, MaxArtworkDpi);
    dpi_->setSuffix(" dpi");
    dpi_->setToolTip(tr("Resolution of a PNG or JPEG in the output"));
    form->addRow(tr("&Resolution:"), dpi_);

    problem_ = new QLabel(this);
    problem_->setObjectName("problem");
    problem_->setWordWrap(true);
    problem_->setStyleSheet("color: #b00000");
    form->addRow(problem_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // With the reset role a click neither accepts nor rejects, so the dialog stays open and the
    // emptied values can still be cancelled.
    QPushButton* remove = buttons->addButton(tr("Re&move all"), QDialogButtonBox::ResetRole);
    remove->setObjectName("removeAll");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(remove, &QPushButton::clicked, this, &TDecorationDialog::removeAll);
    connect(choose, &QPushButton::clicked, this,
            [this] { RunHandler([this] { chooseArtwork(); }); });
    form->addRow(buttons);

    preview_ = new TWrapPreview(this);
    preview_->setObjectName("wrapPreview");
    preview_->setMinimumSize(240, 320);
    // The stretch of 1 gives the preview the extra width when the dialog is widened.
    columns->addWidget(preview_, 1);

    // Done before the connections, so filling the boxes cannot start a preview for each one.
    setOptions(options);
    for (QSpinBox* box : {stripes_, bands_, starts_, dpi_}) {
        connect(box, &QSpinBox::valueChanged, this, &TDecorationDialog::refresh);
    }
    for (QDoubleSpinBox* box : {pitch_, angle_, bleed_}) {
        connect(box, &QDoubleSpinBox::valueChanged, this, &TDecorationDialog::refresh);
    }
    for (QComboBox* box : {spiralBy_, hand_, wrap_}) {
        connect(box, &QComboBox::currentIndexChanged, this, &TDecorationDialog::refresh);
    }
    connect(notches_, &QCheckBox::toggled, this, &TDecorationDialog::refresh);
    // Waits for Enter or loss of focus, so that a half-typed path is not read as a file. Setting
    // the text from code does not emit this signal, which is why chooseArtwork calls refresh
    // itself.
    connect(artwork_, &QLineEdit::editingFinished, this, &TDecorationDialog::refresh);
    refresh();
}

// Each box that changes emits its signal at once, while the later boxes still hold old values. The
// flag makes refresh ignore those signals, and one refresh at the end sees the complete set.
void TDecorationDialog::setOptions(const TDecorationOptions& options) {
    filling_ = true;
    stripes_->setValue(options.stripes);
    bands_->setValue(options.bands);
    notches_->setChecked(options.notches);
    starts_->setValue(options.spiral.starts);
    spiralBy_->setCurrentIndex(options.spiral.angleDeg > 0 ? 1 : 0);
    // A pitch of 0 means unused; setting it would force the box to its minimum of 0.01 and lose
    // the value shown. The angle is treated likewise.
    if (options.spiral.pitchMm > 0) {
        pitch_->setValue(options.spiral.pitchMm / 10);
    }
    if (options.spiral.angleDeg > 0) {
        angle_->setValue(options.spiral.angleDeg);
    }
    hand_->setCurrentIndex(options.spiral.leftHand ? 1 : 0);
    artwork_->setText(options.artwork);
    wrap_->setCurrentIndex(options.wrap == TWrap::Conformal ? 1 : 0);
    bleed_->setValue(options.bleedMm);
    dpi_->setValue(options.dpi);
    filling_ = false;
    refresh();
}

TDecorationOptions TDecorationDialog::options() const {
    TDecorationOptions options;
    options.stripes = stripes_->value();
    options.bands = bands_->value();
    options.notches = notches_->isChecked();
    options.spiral.starts = starts_->value();
    // Without curves the pitch, angle and hand keep their defaults, whatever the disabled boxes
    // show, so two decorations without a spiral do not differ by them.
    if (options.spiral.starts > 0) {
        if (spiralBy_->currentData() == "angle") {
            options.spiral.angleDeg = angle_->value();
        } else {
            // Centimetres in the box, millimetres in the options: 6.00 becomes 60.
            options.spiral.pitchMm = pitch_->value() * 10;
        }
        options.spiral.leftHand = hand_->currentData() == "left";
    }
    // Trimmed, so a field holding only spaces means no artwork.
    options.artwork = artwork_->text().trimmed();
    options.wrap = wrap_->currentData() == "conformal" ? TWrap::Conformal : TWrap::Fit;
    options.bleedMm = bleed_->value();
    options.dpi = dpi_->value();
    return options;
}

void TDecorationDialog::setFileChooser(FileChooser chooser) {
    fileChooser_ = std::move(chooser);
}

QString TDecorationDialog::problem() const {
    return problem_->text();
}

// Leaves enabled only the boxes whose values count now. Disabled boxes keep their values, so
// raising the curves from 0 brings the earlier pitch or angle back into use.
void TDecorationDialog::followSpiral() {
    const bool spiral = starts_->value() > 0;
    const bool byAngle = spiralBy_->currentData() == "angle";
    spiralBy_->setEnabled(spiral);
    pitch_->setEnabled(spiral && !byAngle);
    angle_->setEnabled(spiral && byAngle);
    hand_->setEnabled(spiral);
    const bool artwork = !artwork_->text().trimmed().isEmpty();
    wrap_->setEnabled(artwork);
    bleed_->setEnabled(artwork);
    dpi_->setEnabled(artwork);
}

// Runs the values through `shapeFor_` and shows either the template or the failure's message. Only
// TFailure is turned into a message; another exception leaves this method.
void TDecorationDialog::refresh() {
    if (filling_) {
        return;
    }
    followSpiral();
    std::optional<TTemplate> shape;
    QString message;
    try {
        // Without a maker the result is nullopt, the same as when no pattern has been computed.
        shape = shapeFor_ ? shapeFor_(options()) : std::nullopt;
    } catch (const TFailure& failure) {
        message = QString::fromStdString(failure.what());
    }
    problem_->setText(message);
    // After a failure the preview keeps the last template that worked and no signal is sent, so a
    // value passing through a bad range does not blank the drawing. A nullopt without a failure is
    // passed on.
    if (message.isEmpty()) {
        preview_->setTemplate(shape);
        emit previewChanged(shape);
    }
}

void TDecorationDialog::chooseArtwork() {
    const QString current = artwork_->text().trimmed();
    const QString path =
        fileChooser_ ? fileChooser_(current)
                     : QFileDialog::getOpenFileName(this, tr("Artwork"), current,
                                                    tr("Artwork (*.png *.jpg *.jpeg *.svg)"));
    // An empty answer means cancelled, and the artwork chosen before stays.
    if (path.isEmpty()) {
        return;
    }
    artwork_->setText(path);
    refresh();
}

// Changes only the boxes; the stored settings stay until accept. The pitch and angle boxes keep
// their numbers because setOptions skips zeros, but the choice between them returns to pitch and
// the hand to right.
void TDecorationDialog::removeAll() {
    TDecorationOptions none;
    // The spiral's pitch or angle and the artwork's settings stay for the next time.
    none.wrap = options().wrap;
    none.bleedMm = bleed_->value();
    none.dpi = dpi_->value();
    setOptions(none);
}

void TDecorationDialog::accept() {
    // A decoration the pattern cannot take is told as the command line tells it; the dialog
    // stays open. A settings file that cannot be written goes to the error box too.
    RunHandler([this] {
        // Read once, so the values tested are the values saved.
        const TDecorationOptions chosen = options();
        // A failure thrown here skips both the save and the closing below.
        const std::optional<TTemplate> shape = shapeFor_ ? shapeFor_(chosen) : std::nullopt;
        // Without a pattern to wrap it onto, the file is still read: a file that cannot be is
        // told now, not at the next Compute.
        if (!shape && !chosen.artwork.isEmpty()) {
            readArtwork(chosen.artwork);
        }
        // Saved before closing, so a failure to write leaves the dialog open with the values still
        // in it.
        chosen.save();
        QDialog::accept();
    });
}

} // namespace clubdeco::ui
