#include "core/output_filter.h"

namespace clubdeco {

TTransformMm MirrorTransform(double widthMm) {
    return {-1, 0, 0, 1, widthMm, 0};
}

void TOutputFilter::BeginPage(double widthMm, double heightMm) {
    mirror_ = options_.mirror ? MirrorTransform(widthMm) : TTransformMm{};
    out_.BeginPage(widthMm, heightMm);
}

void TOutputFilter::Stroke(const TPathMm& path, const TPenMm& pen) {
    if (options_.cutOnly && pen.role != TRole::Cut) {
        return;
    }
    out_.Stroke(options_.mirror ? Transformed(path, mirror_) : path, pen);
}

void TOutputFilter::Artwork(const TArtworkDrawing& artwork) {
    if (options_.cutOnly) {
        return;
    }
    out_.Artwork(options_.mirror ? Transformed(artwork, mirror_) : artwork);
}

void TOutputFilter::Fill(const TPathMm& path, Color color, TRole role) {
    if (options_.cutOnly && role != TRole::Cut) {
        return;
    }
    out_.Fill(options_.mirror ? Transformed(path, mirror_) : path, color, role);
}

void TOutputFilter::Text(const TTextMm& text) {
    if (options_.cutOnly) {
        return;
    }
    if (!options_.mirror) {
        out_.Text(text);
        return;
    }
    // The baseline at angle a runs along (cos a, −sin a); mirrored it runs along
    // (−cos a, −sin a). Read left to right, that line runs at −a from the other end: a Start
    // anchor becomes an End anchor at the mirrored point, and the glyphs rise to the same side.
    TTextMm mirrored = text;
    mirrored.at = mirror_(text.at);
    mirrored.angle = -text.angle;
    if (text.anchor == TTextMm::Anchor::Start) {
        mirrored.anchor = TTextMm::Anchor::End;
    } else if (text.anchor == TTextMm::Anchor::End) {
        mirrored.anchor = TTextMm::Anchor::Start;
    }
    out_.Text(mirrored);
}

} // namespace clubdeco
