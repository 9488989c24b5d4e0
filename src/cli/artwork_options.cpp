/*
 * Turns the artwork options of a command line into a request, wraps the requested image onto a
 * template and reports the result as JSON or as lines on standard error. Reading and PNG encoding
 * go through one codec shared by the whole process, which has to be set before a template is given
 * artwork. The request made from the arguments feeds the wrapping step, and the report that step
 * returns feeds both forms of output.
 */
#include "cli/artwork_options.h"

#include "core/failure.h"
#include "core/message_text.h"

#include <iostream>
#include <memory>

namespace clubdeco::cli {

namespace {

// Created on the first call, so it can be set or read even during static initialisation.
// References handed out by ArtworkCodec see a later replacement too.
TArtworkCodec& codec() {
    static TArtworkCodec codec;
    return codec;
}

} // namespace

void SetArtworkCodec(const TArtworkCodec& c) {
    codec() = c;
}

const TArtworkCodec& ArtworkCodec() {
    return codec();
}

std::vector<TOptionSpec> ArtworkOptions() {
    return {
        {"artwork", "FILE", "a PNG, JPEG or SVG wrapped onto the template, under the cut line"},
        {"wrap", "fit|conformal",
         "the artwork's rectangle onto the whole template (default), or shapes kept"},
        {"bleed", "MM", "artwork past the cut line (default 2, at most 20)"},
        {"dpi", "N", "resolution of a PNG or JPEG in the output (default 300, 50-1200)"},
    };
}

bool HasArtworkOption(const TParsedArgs& args) {
    return args.has("artwork") || args.has("wrap") || args.has("bleed") || args.has("dpi");
}

// Empty means no artwork was asked for. Without --artwork, the first companion found in the loop's
// order is refused: "--dpi 600 --bleed 3" names --bleed.
std::optional<TArtworkRequest> ArtworkRequestFromArgs(const TParsedArgs& args) {
    if (!args.has("artwork")) {
        for (const char* name : {"wrap", "bleed", "dpi"}) {
            if (args.has(name)) {
                throw TUsageError(std::string("--") + name + " applies with --artwork only");
            }
        }
        return std::nullopt;
    }
    TArtworkRequest request;
    request.file = *args.value("artwork");
    if (request.file.empty()) {
        throw TUsageError("--artwork needs a file name");
    }
    if (const auto name = NameOption(args, "wrap")) {
        const auto wrap = WrapByName(*name);
        if (!wrap) {
            RefuseOption("wrap", "fit or conformal", *args.value("wrap"));
        }
        request.wrap = *wrap;
    }
    // An absent option keeps the request's own default, while an explicit --bleed 0 stays 0, since
    // value_or replaces only an empty result.
    request.bleedMm = MillimetresOption(args, "bleed", 0, MaxBleedMm).value_or(request.bleedMm);
    request.dpi = CountOption(args, "dpi", MinArtworkDpi, MaxArtworkDpi).value_or(request.dpi);
    return request;
}

TArtworkReport AttachArtwork(TTemplate& shape, const TArtworkRequest& request) {
    if (!codec().read) {
        throw TFailure("Artwork is read by the Qt program, which this build does not have");
    }
    // The shape is checked before the file is read: a gore is refused however good the file.
    ArtworkTargetOf(shape, request.wrap);
    const TArtwork artwork = codec().read(request.file);
    return WrapArtworkOnto(shape, artwork, request.wrap, request.bleedMm, request.dpi,
                           codec().encodePng);
}

TJsonObject ArtworkJson(const TArtworkReport& r) {
    TJsonObject out;
    out.add("mapping", JsonString(WrapName(r.wrap)))
        .add("distortion", TJsonObject()
                               .add("min", JsonNumber(r.distortionMin))
                               .add("max", JsonNumber(r.distortionMax)))
        .add("uncropped_aspect", JsonNumber(r.uncroppedAspect))
        .add("shown_share", JsonNumber(r.shownShare));
    // narrowDpi alone decides for both figures, so a report must set wideDpi whenever it sets
    // narrowDpi.
    if (r.narrowDpi) {
        out.add("dpi", TJsonObject()
                           .add("narrow", JsonNumber(*r.narrowDpi))
                           .add("wide", JsonNumber(*r.wideDpi)));
    } else {
        out.add("dpi", "null");
    }
    TJsonArray warnings;
    for (const std::string& w : r.warnings) {
        warnings.add(JsonString(w));
    }
    return out.add("warnings", warnings);
}

void PrintArtworkReport(const TArtworkReport& report) {
    std::cerr << TerminalText(ArtworkReportLine(report)) << "\n";
    for (const std::string& warning : report.warnings) {
        PrintWarning(warning);
    }
}

} // namespace clubdeco::cli
