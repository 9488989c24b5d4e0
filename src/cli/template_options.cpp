#include "cli/template_options.h"

#include "cli/commands.h"
#include "cli/json.h"
#include "core/failure.h"
#include "core/number_text.h"

#include <charconv>
#include <cmath>
#include <iostream>

namespace clubdeco::cli {

namespace {

const char* const PageOptionNames[] = {"layout", "paper", "margin",   "overlap",
                                       "tab",    "ruler", "no-ruler", "json"};

/// A length in millimetres as a C-locale number, 0 or more.
double LengthOption(const TParsedArgs& args, std::string_view name, double fallback) {
    const auto text = args.value(name);
    if (!text) {
        return fallback;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc{} || end != text->data() + text->size() || !std::isfinite(value) ||
        value < 0) {
        throw TUsageError("--" + std::string(name) + " takes a length in mm of 0 or more, not '" +
                          *text + "'");
    }
    return value;
}

std::string PaperNames() {
    std::string names;
    for (const TPaperSize& paper : Papers()) {
        names += (names.empty() ? "" : "|") + paper.name;
    }
    return names;
}

} // namespace

std::vector<TOptionSpec> TemplateOptions(std::string_view paperHelp) {
    static const std::string paperValue = PaperNames();
    return {
        {"layout", "page|tiles|pieces",
         "the design's one page (default), the fewest pages, or pieces with glue tabs"},
        {"paper", paperValue, paperHelp},
        {"margin", "MM",
         "tiles, pieces: margin kept on every edge (default 10, never less than "
         "the printer's)"},
        {"overlap", "MM", "tiles: overlap of neighbouring pages (default 10)"},
        {"tab", "MM", "pieces: width of the glue tabs (default 10)"},
        {"ruler", "", "tiles, pieces: a 100 mm ruler along x and along y on every page (default)"},
        {"no-ruler", "", "tiles, pieces: pages without the rulers (the scale box stays)"},
        {"json", "", "print one JSON object: the layout, the paper and each page's transform"},
    };
}

std::optional<std::string> GivenTemplateOption(const TParsedArgs& args) {
    for (const char* name : PageOptionNames) {
        if (args.has(name)) {
            return name;
        }
    }
    return std::nullopt;
}

TTemplateJob TemplateJobFromArgs(const TParsedArgs& args) {
    TTemplateJob job;
    if (const auto layout = args.value("layout")) {
        const auto kind = LayoutKindByName(*layout);
        if (!kind) {
            throw TUsageError("--layout takes page, tiles or pieces, not '" + *layout + "'");
        }
        job.kind = *kind;
    }
    if (const auto name = args.value("paper")) {
        job.paper = PaperByName(*name);
        if (!job.paper) {
            throw TUsageError("--paper takes " + PaperNames() + ", not '" + *name + "'");
        }
    }
    job.marginMm = LengthOption(args, "margin", job.marginMm);
    job.overlapMm = LengthOption(args, "overlap", job.overlapMm);
    job.tabMm = LengthOption(args, "tab", job.tabMm);
    if (args.has("ruler") && args.has("no-ruler")) {
        throw TUsageError("give --ruler or --no-ruler, not both");
    }
    job.rulers = !args.has("no-ruler");
    return job;
}

std::string LayoutJson(const TLayout* layout, const TTemplateJob& job, const std::string* error) {
    TJsonObject out;
    out.add("ok", error ? "false" : "true");
    if (error) {
        out.add("error", JsonString(*error));
    }
    out.add("layout", JsonString(LayoutKindName(layout ? layout->kind : job.kind)));
    const std::optional<TPaperSize> paper = layout ? std::optional(layout->paper) : job.paper;
    if (paper) {
        out.add("paper", TJsonObject()
                             .add("name", JsonString(paper->name))
                             .add("width_mm", JsonNumber(paper->widthMm))
                             .add("height_mm", JsonNumber(paper->heightMm)));
    } else {
        out.add("paper", "null");
    }
    TJsonArray pages;
    if (layout && !error) {
        for (const TLayoutPage& page : layout->pages) {
            const TTransformMm& t = page.transform;
            TJsonArray transform;
            for (double v : {t.a, t.b, t.c, t.d, t.e, t.f}) {
                transform.add(JsonNumber(v));
            }
            TJsonObject entry;
            entry.add("label", JsonString(page.label))
                .add("orientation", JsonString(OrientationName(page.orientation)))
                .add("transform", transform);
            if (page.piece) {
                entry.add("piece", TJsonObject()
                                       .add("index", std::to_string(page.piece->index))
                                       .add("count", std::to_string(page.piece->count))
                                       .add("from_deg", JsonNumber(page.piece->fromDeg))
                                       .add("to_deg", JsonNumber(page.piece->toDeg)));
            }
            pages.add(entry.text());
        }
    }
    out.add("pages", pages);
    if (layout && !error && !layout->correction.isIdentity()) {
        out.add("correction", TJsonObject()
                                  .add("x", JsonNumber(layout->correction.x))
                                  .add("y", JsonNumber(layout->correction.y)));
    }
    return out.text();
}

int RunTemplateOutput(const TParsedArgs& args, const std::optional<TPaperSize>& paper,
                      const std::function<TLayout(TDecoration&, const TTemplateJob&)>& output) {
    const bool json = args.has("json");
    TTemplateJob job = TemplateJobFromArgs(args);
    if (!job.paper) {
        job.paper = paper;
    }
    TDecoration d{};
    try {
        // One section with its guides, or a cylinder, is computed as the club's sections are.
        const TEntries entries =
            HasSectionOptions(args) ? SectionIntoJob(args, d, job) : ComputeFromArgs(args, d);
        // The separator is the one the entries were just read with.
        job.title = PatternTitle(entries);
        job.name = PatternName(entries, DecimalSeparator());
        const TLayout layout = output(d, job);
        if (json) {
            std::cout << LayoutJson(&layout, job, nullptr) << "\n";
        } else if (!layout.correction.isIdentity()) {
            // The design's page carries nothing but the outline: the user learns of the
            // printer's correction here.
            std::cout << "Drawn at the printer's calibration: " +
                             DescribeCorrection(layout.correction) + ".\n";
        }
        return 0;
    } catch (const TFailure& failure) {
        if (!json) {
            throw;
        }
        const std::string message = failure.what();
        std::cout << LayoutJson(nullptr, job, &message) << "\n";
        return 1;
    }
}

} // namespace clubdeco::cli
