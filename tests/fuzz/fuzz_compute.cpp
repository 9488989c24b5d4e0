// libFuzzer target: the whole compute path, from the four entry texts to the record, the five
// result texts and the outline on screen and on a 1200 dpi printer.
//
// Input: lines "separator\nd1\nd2\ndist\nshift" (missing lines are empty entries). Failures may
// only be TFailure with one of the known messages, naming their step; every stored field must
// be finite and its text must read back to within the 15 digits written; a computed sector has
// the narrow end inside and rises signed by its half angle.
#include "core/decoration.h"
#include "core/dxf_writer.h"
#include "core/failure.h"
#include "core/mapping.h"
#include "core/number_text.h"
#include "core/outline.h"
#include "core/outline_export.h"
#include "core/svg_writer.h"
#include "fuzz_check.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace clubdeco;

namespace {

std::vector<std::string_view> splitLines(std::string_view input, std::size_t count) {
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < count) {
        const std::size_t end = input.find('\n');
        if (end == std::string_view::npos) {
            break;
        }
        parts.push_back(input.substr(0, end));
        input.remove_prefix(end + 1);
    }
    parts.push_back(input);
    parts.resize(count);
    return parts;
}

bool isKnownFault(std::string_view message) {
    return message == messages::DivisionByZero || message == messages::InvalidOperation ||
           message == messages::Overflow;
}

bool isNegativeLength(std::string_view message) {
    return message == messages::NegativeDiameter1 || message == messages::NegativeDiameter2 ||
           message == messages::NegativeDistance;
}

// A computed record describes a sector with the narrow end inside, and its rises are below the
// apex exactly up to a half angle of 90°.
void checkSector() {
    const TDecoration& d = Decoration;
    fuzz::Require(d.R1 <= d.R2, "the wider end is not circle 2");
    fuzz::Require(d.UpDist >= 0 && d.BigR >= d.UpDist, "a radius of the sector is negative");
    const bool aboveApex = static_cast<Extended>(d.Alpha) > Pi / 2;
    fuzz::Require(std::signbit(d.EdgeRise) == aboveApex && std::signbit(d.InnerRise) == aboveApex,
                  "a rise has the wrong sign for the half angle");
}

void checkFieldsReadBack() {
    for (const TDecorationField& field : DecorationFields) {
        const double value = Decoration.*field.field;
        fuzz::Require(std::isfinite(value), "a stored field is not finite");
        const std::string text = FormatNumber(value);
        Extended back = 0;
        try {
            back = ReadNumber(text);
        } catch (const TFailure& failure) {
            fuzz::Require(false, "FormatNumber's text does not read back", text);
        }
        fuzz::Require(fuzz::ReadsBackClose(value, back), "text reads back as another number", text);
    }
}

void checkOutline(const TMapping& mapX, const TMapping& mapY) {
    try {
        const TOutline outline = MapOutline(Decoration, mapX, mapY);
        fuzz::Require(outline[0].kind == TCanvasOp::Kind::Arc, "the outline starts with an arc");
    } catch (const TFailure& failure) {
        fuzz::Require(std::string_view(failure.what()) == OutOfRangeMessage ||
                          isKnownFault(failure.what()),
                      "unknown drawing failure", failure.what());
    }
}

// The outline in millimetres and its SVG and DXF documents: finite geometry, or the file's
// range refusal, and never another failure.
void checkFiles() {
    const TPathMm path = OutlinePathMm(Decoration);
    fuzz::Require(!path.segments.empty(), "the outline in millimetres is empty");
    TSvgWriter svg(TVectorFile::Frame::Drawing);
    TDxfWriter dxf(TVectorFile::Frame::Drawing);
    for (TVectorFile* file : {static_cast<TVectorFile*>(&svg), static_cast<TVectorFile*>(&dxf)}) {
        file->BeginPage(0, 0);
        StrokeOutline(*file, Decoration, ExportPen());
        file->EndPage();
        try {
            const std::string text = file->document();
            fuzz::Require(text.find("nan") == std::string::npos &&
                              text.find("inf") == std::string::npos,
                          "a file holds a number that is not finite");
        } catch (const TFailure& failure) {
            // A drawing too large for a file is refused with the limit named.
            const std::string_view message = failure.what();
            fuzz::Require(message == OutOfRangeMessage ||
                              message.starts_with("The drawing is too large to write") ||
                              message == "A coordinate is too large to write",
                          "unknown file failure", message);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!fuzz::CanBeTyped(data, size)) {
        return 0;
    }
    const std::vector<std::string_view> parts =
        splitLines({reinterpret_cast<const char*>(data), size}, 5);
    try {
        SetDecimalSeparator(parts[0]);
    } catch (const TFailure& failure) {
        fuzz::Require(std::string_view(failure.what()).find("cannot be the decimal separator") !=
                          std::string_view::npos,
                      "separator refused with another message", failure.what());
        return 0;
    }

    Decoration = TDecoration{};
    bool computed = false;
    try {
        ComputeDecoration(parts[1], parts[2], parts[3], parts[4]);
        computed = true;
    } catch (const TFailure& failure) {
        const std::string_view message = failure.what();
        bool known = isKnownFault(message) || isNegativeLength(message);
        for (std::size_t k = 1; k <= 4; ++k) {
            known = known || fuzz::IsRefusalOf(failure.what(), parts[k]);
        }
        fuzz::Require(known, "unknown compute failure", message);
        fuzz::Require(failure.step() != TStep::None, "a compute failure without its step", message);
        if (failure.refusedText()) {
            const auto entry = static_cast<std::size_t>(failure.step());
            fuzz::Require(entry <= 4 && *failure.refusedText() == parts[entry],
                          "a refusal names another entry's step", message);
        }
    }
    checkFieldsReadBack();
    if (computed) {
        checkSector();
        checkOutline(ScreenMapping(), ScreenMapping());
        checkFiles();
        Decoration.PixPerMmX = 1200 / 25.4;
        Decoration.PixPerMmY = 1200 / 25.4;
        checkOutline(PrintMappingX(Decoration), PrintMappingY(Decoration));
    }
    return 0;
}
