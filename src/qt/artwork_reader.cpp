/*
 * Turns an artwork file into a TArtwork and encodes a raster as PNG bytes. ReadArtworkFile checks
 * the file and picks the way by its content and name: a PNG or JPEG becomes a block of RGBA
 * pixels, an SVG becomes coloured outlines made of straight-sided rings. For an SVG, the XML is
 * scanned first for what Qt's renderer would pass over, then the renderer paints on a device whose
 * engine stores areas instead of pixels. The engine notes why it refuses a drawing, and readSvg
 * throws that reason once the painting has ended. Failures reach the caller as TFailure with the
 * path in the message, except in EncodePng, which knows no path.
 */
#include "qt/artwork_reader.h"

#include "core/failure.h"
#include "core/message_text.h"
#include "qt/gui_application.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QGradient>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <optional>

namespace clubdeco {

namespace {

// The curves are flattened at Qt's own tolerance (half a unit) on the artwork drawn this many
// units across.
constexpr double FlatteningUnits = 40000;

std::string quoted(const std::string& path) {
    return "'" + MessageText(path) + "'";
}

// A brush's colour, or a gradient's average over its stops; nullopt for a pattern or texture.
std::optional<QColor> brushColor(const QBrush& brush) {
    if (brush.style() == Qt::SolidPattern) {
        return brush.color();
    }
    if (const QGradient* g = brush.gradient()) {
        const QGradientStops stops = g->stops();
        if (stops.isEmpty()) {
            return std::nullopt;
        }
        // The stops weighted by the stretch of the gradient each colour covers.
        double r = 0, gr = 0, b = 0, a = 0, total = 0;
        for (qsizetype i = 0; i < stops.size(); ++i) {
            // Each colour reaches halfway to its neighbours, and the first and last reach the
            // ends. Stops at 0, 0.5 and 1 get the stretches 0 to 0.25, 0.25 to 0.75 and 0.75 to 1,
            // so the middle colour counts half and the others a quarter each.
            const double from = i == 0 ? 0 : (stops[i - 1].first + stops[i].first) / 2;
            const double to = i + 1 == stops.size() ? 1 : (stops[i].first + stops[i + 1].first) / 2;
            // The tiny addend keeps the total above zero, so the divisions below stay defined even
            // where stops coincide or are out of order.
            const double w = std::max(0.0, to - from) + 1e-9;
            const QColor c = stops[i].second;
            r += w * c.redF();
            gr += w * c.greenF();
            b += w * c.blueF();
            a += w * c.alphaF();
            total += w;
        }
        return QColor::fromRgbF(float(r / total), float(gr / total), float(b / total),
                                float(a / total));
    }
    return std::nullopt;
}

// Stores what a painter draws as filled areas in the artwork, in painting order. It claims every
// feature so that QPainter passes on paths with their pen, brush, transform and opacity instead of
// emulating what an engine lacks.
class TRecordingEngine : public QPaintEngine {
  public:
    TRecordingEngine(TArtwork& artwork, double flatten)
        : QPaintEngine(QPaintEngine::AllFeatures), artwork_(artwork), flatten_(flatten) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // QPainter reports just the parts that changed since the last call, so the members must hold
    // the rest between calls.
    void updateState(const QPaintEngineState& state) override {
        const auto dirty = state.state();
        if (dirty & DirtyTransform) {
            transform_ = state.transform();
        }
        if (dirty & DirtyPen) {
            pen_ = state.pen();
        }
        if (dirty & DirtyBrush) {
            brush_ = state.brush();
        }
        if (dirty & DirtyOpacity) {
            opacity_ = state.opacity();
        }
    }

    void drawPath(const QPainterPath& path) override {
        // The fill goes in before the stroke: later paths lie on top, and the stroke has to cover
        // the fill's edge.
        if (brush_.style() != Qt::NoBrush) {
            add(path, brush_, path.fillRule() == Qt::OddEvenFill);
        }
        if (pen_.style() != Qt::NoPen && pen_.widthF() >= 0) {
            // A stroke becomes the area it covers, with its dashes, caps and joins.
            QPainterPathStroker stroker(pen_);
            // Such a pen is one unit wide on the device whatever the scale, but the stroker works
            // in the path's own coordinates, before the transform. Under a fourfold scale the
            // determinant is 16, so the width becomes 1/4 and is one unit again once transformed.
            // The lower bound avoids a division by zero for a transform that flattens everything.
            if (pen_.widthF() == 0 || pen_.isCosmetic()) {
                stroker.setWidth(1 /
                                 std::max(1e-12, std::sqrt(std::abs(transform_.determinant()))));
            }
            // Filled by the winding rule, since a stroke's outline may overlap itself and the
            // even-odd rule would leave holes there.
            add(stroker.createStroke(path), pen_.brush(), false);
        }
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
        if (mode == PolylineMode) {
            // An open line has no fill. The brush is put back afterwards because updateState would
            // not report it again unless it changed.
            const QBrush brush = brush_;
            brush_ = Qt::NoBrush;
            drawPath(path);
            brush_ = brush;
            return;
        }
        path.closeSubpath();
        path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
        drawPath(path);
    }

    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { refuseImage(); }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
        refuseImage();
    }
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override { refuseImage(); }

    // The reason the drawing cannot be used, empty while it can. Once it is set, add() stores
    // nothing more, and the paths gathered so far are incomplete, so this must be tested before
    // the artwork is used.
    std::optional<std::string> refused;

  private:
    void refuseImage() {
        refused = "it holds an embedded image, which SVG artwork cannot carry: give the image "
                  "itself as --artwork";
    }

    // Flattens an area into rings and appends it as one path. An invisible area is skipped without
    // a word; one that cannot be carried sets the refusal.
    void add(const QPainterPath& path, const QBrush& brush, bool evenOdd) {
        if (refused || brush.style() == Qt::NoBrush) {
            return;
        }
        const std::optional<QColor> color = brushColor(brush);
        if (!color) {
            refused = "it is filled with a pattern or texture, which artwork cannot carry";
            return;
        }
        const double alpha = color->alphaF() * opacity_;
        if (alpha <= 0) {
            return;
        }
        TArtworkPath out;
        out.evenOdd = evenOdd;
        // The alpha byte is cut off here, as the opacity carries it together with the painter's
        // own.
        out.color = color->rgb() & 0xFFFFFFu;
        out.opacity = alpha;
        // Applies the drawing's transform first and the enlargement second; the points are divided
        // by the same factor below. In artwork 200 units across the factor is 200, so Qt's half
        // unit of tolerance shrinks to 0.0025 of an artwork unit.
        const QTransform scaled = transform_ * QTransform::fromScale(flatten_, flatten_);
        // One polygon for each subpath, kept together in one path so that the fill rule can still
        // cut holes.
        for (const QPolygonF& polygon : path.toSubpathPolygons(scaled)) {
            std::vector<TPointMm> ring;
            ring.reserve(static_cast<std::size_t>(polygon.size()));
            for (const QPointF& p : polygon) {
                const TPointMm q{p.x() / flatten_, p.y() / flatten_};
                if (!std::isfinite(q.x) || !std::isfinite(q.y)) {
                    refused = "it has coordinates too large to draw";
                    return;
                }
                // Repeated points are dropped here and the closing point after the loop, as a ring
                // closes by itself: a square that arrives as five points is kept as four.
                if (ring.empty() || !(ring.back() == q)) {
                    ring.push_back(q);
                }
            }
            if (ring.size() > 1 && ring.front() == ring.back()) {
                ring.pop_back();
            }
            // Counted over the whole artwork, not for one path, and before rings too short to
            // cover an area are left out.
            points_ += ring.size();
            if (points_ > MaxArtworkPoints) {
                refused = "it has more than " + std::to_string(MaxArtworkPoints) + " points";
                return;
            }
            if (ring.size() >= 3) {
                out.rings.push_back(std::move(ring));
            }
        }
        if (!out.rings.empty()) {
            artwork_.paths.push_back(std::move(out));
        }
    }

    TArtwork& artwork_;
    double flatten_;
    QTransform transform_;
    QPen pen_;
    QBrush brush_;
    double opacity_ = 1;
    std::size_t points_ = 0;
};

// The device a QPainter needs in order to reach the engine. It holds a reference, so the engine
// must outlive it.
class TRecordingDevice : public QPaintDevice {
  public:
    explicit TRecordingDevice(TRecordingEngine& engine) : engine_(engine) {}
    QPaintEngine* paintEngine() const override { return &engine_; }

  protected:
    // The sizes agree with each other: 1000 units at 72 to the inch are about 353 mm.
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 1000;
        case PdmWidthMM:
        case PdmHeightMM:
            return 353;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 72;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 256;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

  private:
    TRecordingEngine& engine_;
};

// What the document's elements say before Qt's renderer reads it: whether the root element
// states a size of zero (a viewBox, width or height of 0, which Qt's renderer would replace by a
// size of its own), and whether a fill or stroke is a pattern, which Qt 6.4's renderer leaves
// out without a word.
struct TSvgOutline {
    bool noSize = false;
    bool usesPattern = false;
};

// One bad statement is enough, even beside a good one: a viewBox of "0 0 0 100" or a width of
// "0px" gives true. A length that is no number once its unit is removed, such as "auto", is passed
// over.
bool statesNoSize(const QXmlStreamAttributes& attributes) {
    if (attributes.hasAttribute("viewBox")) {
        const QStringList parts = attributes.value("viewBox").toString().split(
            QRegularExpression("[\\s,]+"), Qt::SkipEmptyParts);
        if (parts.size() == 4 && !(parts[2].toDouble() > 0 && parts[3].toDouble() > 0)) {
            return true;
        }
    }
    for (const char* length : {"width", "height"}) {
        if (attributes.hasAttribute(length)) {
            bool ok = false;
            const double value = attributes.value(length)
                                     .toString()
                                     .remove(QRegularExpression("[a-z%]+$"))
                                     .toDouble(&ok);
            if (ok && !(value > 0)) {
                return true;
            }
        }
    }
    return false;
}

// A file that cannot be opened, or XML that breaks off with an error, gives what was found until
// then; the renderer's own load judges the file afterwards.
TSvgOutline outlineOf(const QString& name) {
    TSvgOutline outline;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        return outline;
    }
    QXmlStreamReader xml(&file);
    // Gathered apart and compared at the end, because a pattern may be defined after the element
    // that uses it. References to gradients land in the second set too but match no pattern, and a
    // pattern nobody uses does no harm.
    QSet<QString> patterns, used;
    // Captures the id: "fill:url(#dots)" gives "dots", with or without quotes around the
    // reference.
    const QRegularExpression reference("url\\(\\s*['\"]?#([^)'\"\\s]+)");
    bool root = true;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const QXmlStreamAttributes attributes = xml.attributes();
        if (root) {
            outline.noSize = statesNoSize(attributes);
            root = false;
        }
        if (xml.name() == QLatin1String("pattern")) {
            patterns.insert(attributes.value("id").toString());
        }
        for (const char* painted : {"fill", "stroke", "style"}) {
            const QString value = attributes.value(painted).toString();
            for (auto match = reference.globalMatch(value); match.hasNext();) {
                used.insert(match.next().captured(1));
            }
        }
    }
    outline.usesPattern = patterns.intersects(used);
    return outline;
}

TArtwork readSvg(const std::string& path, const QString& name) {
    const TSvgOutline outline = outlineOf(name);
    if (outline.noSize) {
        throw TFailure("Cannot use the artwork " + quoted(path) +
                       ": its viewBox (or width and height) gives it no size");
    }
    if (outline.usesPattern) {
        throw TFailure("Cannot use the artwork " + quoted(path) +
                       ": it is filled with a pattern or texture, which artwork cannot carry");
    }
    QSvgRenderer renderer;
    if (!renderer.load(name) || !renderer.isValid()) {
        throw TFailure("Cannot read the artwork " + quoted(path) + ": it is not a valid SVG file");
    }
    const QRectF box = renderer.viewBoxF();
    TArtwork artwork;
    artwork.width = box.width();
    artwork.height = box.height();
    // Written as "not above zero" so that a NaN is caught as well.
    if (!(artwork.width > 0) || !(artwork.height > 0) || !std::isfinite(artwork.width) ||
        !std::isfinite(artwork.height) || artwork.width > 1e12 || artwork.height > 1e12) {
        throw TFailure("Cannot use the artwork " + quoted(path) +
                       ": its viewBox (or width and height) gives it no size");
    }
    const double flatten = FlatteningUnits / std::max(artwork.width, artwork.height);
    TRecordingEngine engine(artwork, flatten);
    TRecordingDevice device(engine);
    {
        // The block ends the painter before the engine's result is read.
        QPainter painter(&device);
        // Drawn at its own size from the origin, so that a viewBox of "10 20 100 50" yields points
        // counted from 0,0.
        renderer.render(&painter, QRectF(0, 0, artwork.width, artwork.height));
    }
    // Asked before the test for an empty drawing: a refused one may have no paths either, and the
    // true reason would be lost.
    if (engine.refused) {
        throw TFailure("Cannot use the artwork " + quoted(path) + ": " + *engine.refused);
    }
    if (artwork.paths.empty()) {
        throw TFailure("Cannot use the artwork " + quoted(path) + ": it draws nothing");
    }
    return artwork;
}

TArtwork readImage(const std::string& path, QImageReader& reader) {
    const QSize size = reader.size();
    // Checked before decoding, when the reader can tell the size, and again on the decoded image
    // for when it cannot. The product is taken in double because 50000 by 50000 already overflows
    // an int.
    if (size.isValid() && double(size.width()) * double(size.height()) > double(MaxArtworkPixels)) {
        throw TFailure("Cannot use the artwork " + quoted(path) + ": " +
                       std::to_string(size.width()) + " × " + std::to_string(size.height()) +
                       " pixels are more than " + std::to_string(MaxArtworkPixels / 1'000'000) +
                       " million");
    }
    // Room for the largest image taken in the widest pixels Qt reads it into: 16-bit PNG
    // channels come as 64-bit pixels, which a limit of 32-bit pixels would refuse from 50
    // million pixels on, with no word of why.
    QImageReader::setAllocationLimit(int(MaxArtworkPixels * 8 / (1024 * 1024)) + 1);
    // Must be set before the read. A photo stored on its side comes out turned, with width and
    // height exchanged, so the sizes below come from the image and not from the reader.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) {
        throw TFailure("Cannot read the artwork " + quoted(path) + ": " +
                       reader.errorString().toStdString());
    }
    if (double(image.width()) * double(image.height()) > double(MaxArtworkPixels)) {
        throw TFailure("Cannot use the artwork " + quoted(path) + ": more than " +
                       std::to_string(MaxArtworkPixels / 1'000'000) + " million pixels");
    }
    // Converted in place where Qt can (from 32-bit pixels): the image and its copy below are
    // all that is held at once.
    image.convertTo(QImage::Format_RGBA8888);
    if (image.isNull()) {
        throw TFailure("Cannot read the artwork " + quoted(path) +
                       ": there is not enough memory for its pixels");
    }
    TArtwork artwork;
    artwork.width = image.width();
    artwork.height = image.height();
    TRgbaImage raster;
    raster.width = image.width();
    raster.height = image.height();
    raster.pixels.resize(std::size_t(raster.width) * std::size_t(raster.height) * 4);
    for (int y = 0; y < raster.height; ++y) {
        // Copied row by row because the raster is packed without gaps, whatever the image's own
        // line length: with 3 pixels across, the second row starts at byte 12.
        std::copy_n(image.constScanLine(y), std::size_t(raster.width) * 4,
                    raster.pixels.data() + std::size_t(y) * std::size_t(raster.width) * 4);
    }
    artwork.raster = std::move(raster);
    return artwork;
}

} // namespace

TArtwork ReadArtworkFile(const std::string& path) {
    const QString name = QString::fromUtf8(path.data(), qsizetype(path.size()));
    const QFileInfo info(name);
    if (!info.exists()) {
        throw TFailure("Cannot read the artwork " + quoted(path) + ": no such file");
    }
    if (!info.isFile()) {
        throw TFailure("Cannot read the artwork " + quoted(path) + ": it is not a file");
    }
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        throw TFailure("Cannot read the artwork " + quoted(path) + ": " +
                       file.errorString().toStdString());
    }
    // Enough of the start to recognise an SVG whose name does not end in svg or svgz.
    const QByteArray head = file.peek(512);
    file.close();
    // Qt's application cannot start again once ended in a process: the one the fonts of SVG
    // text need stays for the PDF or print that follows.
    static const TGuiApplication* const gui = new TGuiApplication();
    (void)gui;
    QImageReader reader(name);
    const QByteArray format = reader.format();
    if (format == "png" || format == "jpeg" || format == "jpg") {
        return readImage(path, reader);
    }
    const QString suffix = info.suffix().toLower();
    // A start of "<?xml" may be any XML; readSvg then refuses what the renderer cannot load.
    if (suffix == "svg" || suffix == "svgz" || head.contains("<svg") || head.startsWith("<?xml")) {
        return readSvg(path, name);
    }
    throw TFailure("Cannot read the artwork " + quoted(path) +
                   ": it is not a PNG, JPEG or SVG file");
}

std::string EncodePng(const TRgbaImage& raster) {
    // Wraps the raster's pixels without copying them, so the raster must stay alive and hold width
    // × height × 4 bytes in packed rows.
    const QImage image(raster.pixels.data(), raster.width, raster.height, raster.width * 4,
                       QImage::Format_RGBA8888);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) {
        throw TFailure("Cannot encode the artwork's image: " + writer.errorString().toStdString());
    }
    // Built with its length, since PNG data contains zero bytes.
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

} // namespace clubdeco
