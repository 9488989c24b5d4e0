#include "core/output_filter.h"

#include "core/failure.h"
#include "core/geometry.h"
#include "core/svg_writer.h"
#include "platform/file_output.h"

namespace clubdeco {

TTransformMm MirrorTransform(double widthMm) {
    return {-1, 0, 0, 1, widthMm, 0};
}

void DrawSilhouetteMarks(TPageSurface& surface, double widthMm, double heightMm) {
    using namespace silhouette;
    const double w = widthMm, h = heightMm, i = InsetMm;
    const TPathMm square{{TLineMm{{i, i}, {i + SquareMm, i}},
                          TLineMm{{i + SquareMm, i}, {i + SquareMm, i + SquareMm}},
                          TLineMm{{i + SquareMm, i + SquareMm}, {i, i + SquareMm}},
                          TLineMm{{i, i + SquareMm}, {i, i}}}};
    surface.Fill(square, Black, TRole::Mark);
    // Each corner mark: the arm along the edge, then the arm away from it, from the corner.
    const TPathMm corners{
        {TLineMm{{w - i - ArmMm, i}, {w - i, i}}, TLineMm{{w - i, i}, {w - i, i + ArmMm}},
         TLineMm{{i, h - i - ArmMm}, {i, h - i}}, TLineMm{{i, h - i}, {i + ArmMm, h - i}}}};
    surface.Stroke(corners, TPenMm{Black, LineMm, {}, TRole::Mark});
}

void TOutputFilter::BeginPage(double widthMm, double heightMm) {
    mirror_ = options_.mirror ? MirrorTransform(widthMm) : TTransformMm{};
    widthMm_ = widthMm;
    heightMm_ = heightMm;
    if (options_.printAndCut) {
        options_.printAndCut->push_back({widthMm, heightMm, {}});
    }
    out_.BeginPage(widthMm, heightMm);
}

void TOutputFilter::refuseOverMarks(const TPathMm& cut) const {
    using namespace silhouette;
    // Where the marks are inked, with 2 mm round them: the cutter's sensor must see them clear.
    const double w = widthMm_, h = heightMm_, i = InsetMm, room = LineMm / 2 + 2;
    const TBoxMm marks[] = {{i - 2, i - 2, i + SquareMm + 2, i + SquareMm + 2, false},
                            {w - i - ArmMm - room, i - room, w - i + room, i + room, false},
                            {w - i - room, i - room, w - i + room, i + ArmMm + room, false},
                            {i - room, h - i - ArmMm - room, i + room, h - i + room, false},
                            {i - room, h - i - room, i + ArmMm + room, h - i + room, false}};
    for (const TSegmentMm& segment : cut.segments) {
        const TBoxMm box = Bounds(segment);
        for (const TBoxMm& mark : marks) {
            if (!(box.left < mark.right && box.right > mark.left && box.top < mark.bottom &&
                  box.bottom > mark.top)) {
                continue;
            }
            throw TFailure("The template runs over the cutter's registration marks, 10 mm in "
                           "from the page's corners: move it with --shift, or use --layout "
                           "tiles or pieces, which keep clear of them");
        }
    }
}

void TOutputFilter::EndPage() {
    // The marks stand where the cutter looks for them, mirrored page or not.
    if (options_.printAndCut) {
        DrawSilhouetteMarks(out_, widthMm_, heightMm_);
    }
    out_.EndPage();
}

void TOutputFilter::Stroke(const TPathMm& path, const TPenMm& pen) {
    if (options_.cutOnly && pen.role != TRole::Cut) {
        return;
    }
    const TPathMm drawn = options_.mirror ? Transformed(path, mirror_) : path;
    if (options_.printAndCut && pen.role == TRole::Cut && !options_.printAndCut->empty()) {
        refuseOverMarks(drawn);
        options_.printAndCut->back().cuts.push_back(drawn);
    }
    out_.Stroke(drawn, pen);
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

std::vector<std::string> WriteCutFiles(const TOutputOptions& options, const std::string& pdfPath) {
    std::vector<std::string> written;
    if (!options.printAndCut) {
        return written;
    }
    const std::vector<TCutPage>& pages = *options.printAndCut;
    // NAME.pdf → NAME-cut.svg, as bytes: the name is the user's, whatever its encoding.
    std::string base = pdfPath;
    const std::size_t dot = base.find_last_of('.');
    if (dot != std::string::npos && base.find_first_of("/\\", dot) == std::string::npos) {
        base.erase(dot);
    }
    std::vector<std::string> names;
    for (std::size_t k = 0; k < pages.size(); ++k) {
        names.push_back(base + (pages.size() == 1 ? "-cut" : "-cut-" + std::to_string(k + 1)) +
                        ".svg");
        if (!options.replaceReadOnly && IsReadOnlyFile(names.back())) {
            TFailure failure("Cannot write '" + names.back() + "': it is read-only");
            failure.setHint("--force replaces it all the same");
            throw failure;
        }
    }
    for (std::size_t k = 0; k < pages.size(); ++k) {
        const std::string& name = names[k];
        TSvgWriter file;
        file.BeginPage(pages[k].widthMm, pages[k].heightMm);
        for (const TPathMm& cut : pages[k].cuts) {
            file.Stroke(cut, TPenMm{});
        }
        file.EndPage();
        file.save(name);
        written.push_back(name);
    }
    return written;
}

} // namespace clubdeco
