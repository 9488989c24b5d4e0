// Decoration…: the stripes, bands, notches, spiral and artwork the window puts on its pattern,
// kept in the user's settings, and the dialog that edits them with a live preview on the
// outline and in 3D.
#pragma once

#include "club/section.h"
#include "core/artwork.h"
#include "layout/spiral.h"
#include "layout/template.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace clubdeco::ui {

class TWrapPreview;

/// The window's decoration: the command line's --stripes, --bands, --notches, --spiral,
/// --pitch or --spiral-angle, --hand, --artwork, --wrap, --bleed and --dpi.
struct TDecorationOptions {
    int stripes = 0; ///< 0 or 1: none
    int bands = 0;   ///< 0 or 1: none
    bool notches = false;
    TSpiral spiral;  ///< no starts: none; a pitch or an angle, never both
    QString artwork; ///< a PNG, JPEG or SVG file; empty: none
    TWrap wrap = TWrap::Fit;
    double bleedMm = 2;
    int dpi = 300;

    bool operator==(const TDecorationOptions& other) const;
    /// Nothing on the template: no guides, no spiral, no artwork.
    bool empty() const;

    /// The section's template with these guides, spiral and artwork, as the command line's
    /// options make it. Throws TFailure (a spiral that turns too often, artwork that cannot be
    /// read or wrapped), with the command line's messages.
    TTemplate shapeOf(const club::TSectionResult& section) const;

    /// The options last saved; defaults for any that are missing or out of range.
    static TDecorationOptions Load();
    void save() const;
};

/// Reads the artwork file and wraps it onto `shape` (a sector or rectangle) as `options` ask;
/// the last file read is kept while it is unchanged on disk, so that a live preview does not
/// read it again at every step. Throws TFailure naming the file.
TArtworkReport AttachWindowArtwork(TTemplate& shape, const TDecorationOptions& options);

/// The dialog that edits the decoration. As values change it hands the template they make to
/// the preview (or the failure's message, shown in the dialog); Accept saves them.
class TDecorationDialog : public QDialog {
    Q_OBJECT

  public:
    /// `shapeFor` makes the pattern's template with a decoration (nullopt: no pattern computed
    /// yet); it throws TFailure for one the pattern cannot take.
    using ShapeMaker = std::function<std::optional<TTemplate>(const TDecorationOptions&)>;
    TDecorationDialog(const TDecorationOptions& options, ShapeMaker shapeFor,
                      QWidget* parent = nullptr);

    TDecorationOptions options() const;
    void setOptions(const TDecorationOptions& options);
    /// Asks for the artwork file to read; empty when cancelled. Tests put an answer here.
    using FileChooser = std::function<QString(const QString& suggested)>;
    void setFileChooser(FileChooser chooser);
    /// The message of the values as they stand; empty when the pattern takes them.
    QString problem() const;
    TWrapPreview& wrapPreview() { return *preview_; }

    /// Refuses values the pattern cannot take (the message reaches the error box, the dialog
    /// stays open); otherwise saves them.
    void accept() override;

  signals:
    /// The template the values make (nullopt: none computed), for the outline's preview.
    void previewChanged(const std::optional<TTemplate>& shape);

  private:
    void chooseArtwork();
    void removeAll();
    void refresh();
    void followSpiral();

    ShapeMaker shapeFor_;
    FileChooser fileChooser_;
    bool filling_ = false;
    QSpinBox* stripes_;
    QSpinBox* bands_;
    QCheckBox* notches_;
    QSpinBox* starts_;
    QComboBox* spiralBy_;
    QDoubleSpinBox* pitch_;
    QDoubleSpinBox* angle_;
    QComboBox* hand_;
    QLineEdit* artwork_;
    QComboBox* wrap_;
    QDoubleSpinBox* bleed_;
    QSpinBox* dpi_;
    QLabel* problem_;
    TWrapPreview* preview_;
};

} // namespace clubdeco::ui
