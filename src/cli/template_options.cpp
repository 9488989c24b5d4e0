/*
 * Turns the page options into a TTemplateJob, runs an output function on it and reports the result
 * as text or as one JSON object. RunTemplateOutput drives the rest: it parses the options,
 * computes the decoration, completes the job's shape, title and name, calls the output and then
 * writes any cut files. The job and the warnings gathered on the way are shared with the failure
 * path, so the JSON report of a failed run still tells what was asked and what was warned of.
 */
#include "cli/template_options.h"

#include "cli/artwork_options.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "cli/output_options.h"
#include "core/decimal_text.h"
#include "core/failure.h"
#include "core/message_text.h"
#include "core/number_text.h"

#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>

namespace clubdeco::cli {

namespace {

// The longest --pack-seconds: an hour.
constexpr int MaxPackSeconds = 3600;

// GivenTemplateOption searches these names in this order; an option left out of the table goes
// unnoticed there.
const char* const PageOptionNames[] = {"layout", "paper",    "margin", "overlap", "tab",
                                       "ruler",  "no-ruler", "marks",  "json"};

} // namespace

std::string PaperNames() {
    std::string names;
    for (const TPaperSize& paper : Papers()) {
        names += (names.empty() ? "" : "|") + paper.name;
    }
    return names;
}

std::vector<TOptionSpec> TemplateOptions(std::string_view paperHelp) {
    // Built on the first call and kept until the program ends, so a spec that merely refers to the
    // text stays valid.
    static const std::string paperValue = PaperNames();
    return {
        {"layout", "page|tiles|pieces",
         "the one-page layout (default), the fewest pages, or pieces with glue tabs"},
        {"paper", paperValue, paperHelp},
        {"margin", "MM",
         "tiles, pieces: margin kept on every edge (default 10, never less than "
         "the printer's)"},
        {"overlap", "MM", "tiles: overlap of neighbouring pages (default 10)"},
        {"tab", "MM",
         "pieces: width of the glue tabs (default 10); page, tiles and club sheets: a glue tab "
         "that closes each template"},
        {"ruler", "", "tiles, pieces: a 100 mm ruler along x and along y on every page (default)"},
        {"no-ruler", "", "tiles, pieces: pages without the rulers (the scale box stays)"},
        {"marks", "outside|inside|none",
         "tiles, pieces, club sheets: rulers, scale box and labels off the templates (default), "
         "anywhere, or left out (the pages' own labels and registration marks stay)"},
        {"json", "", "print one JSON object: the layout, the paper and each page's transform"},
    };
}

std::vector<TOptionSpec> PackOptionSpecs() {
    return {
        {"pack-seconds", "S",
         "club sheets: how long the packing looks for fewer sheets after its first (default 2; "
         "0: the first packing)"},
        {"pack-seed", "N", "club sheets: the seed of the orders that search shuffles (default 0)"},
    };
}

// Gives the first match in the table's order, not the command line's: with --json before --paper
// the answer is "paper".
std::optional<std::string> GivenTemplateOption(const TParsedArgs& args) {
    for (const char* name : PageOptionNames) {
        if (args.has(name)) {
            return name;
        }
    }
    return std::nullopt;
}

// An option that is not given leaves the job's own default in place. Refusals quote the text as
// the user typed it (args.value), not the form NameOption returned for the lookup.
TTemplateJob TemplateJobFromArgs(const TParsedArgs& args) {
    TTemplateJob job;
    if (const auto layout = NameOption(args, "layout")) {
        const auto kind = LayoutKindByName(*layout);
        if (!kind) {
            RefuseOption("layout", "page, tiles or pieces", *args.value("layout"));
        }
        job.kind = *kind;
    }
    if (const auto name = NameOption(args, "paper")) {
        // Without --paper the job's paper stays empty, which lets RunTemplateOutput put in its
        // caller's default.
        job.paper = PaperByName(*name);
        if (!job.paper) {
            RefuseOption("paper", PaperNames(), *args.value("paper"));
        }
    }
    job.marginMm = MillimetresOption(args, "margin", 0).value_or(job.marginMm);
    job.overlapMm = MillimetresOption(args, "overlap", 0).value_or(job.overlapMm);
    job.tabMm = MillimetresOption(args, "tab", 0).value_or(job.tabMm);
    // --ruler alone changes nothing, since rulers are on unless --no-ruler is given; it is looked
    // at only to refuse the contradiction.
    if (args.has("ruler") && args.has("no-ruler")) {
        throw TUsageError("give --ruler or --no-ruler, not both");
    }
    job.rulers = !args.has("no-ruler");
    if (const auto marks = NameOption(args, "marks")) {
        const auto placement = MarksPlacementByName(*marks);
        if (!placement) {
            RefuseOption("marks", "outside, inside or none", *args.value("marks"));
        }
        job.marks = *placement;
    }
    if (const auto text = args.value("pack-seconds")) {
        // The reader for lengths serves here as a plain number reader. Both ends of the range are
        // allowed: 3600 passes, 3601 is refused.
        const auto seconds = ReadMillimetres(*text, ".");
        if (!seconds || *seconds < 0 || *seconds > MaxPackSeconds) {
            RefuseOption("pack-seconds",
                         "a number of seconds from 0 to " + std::to_string(MaxPackSeconds), *text);
        }
        job.packSeconds = *seconds;
    }
    // The count is kept between 0 and the largest int, so the cast to an unsigned 64-bit seed
    // cannot change its value.
    job.packSeed = static_cast<std::uint64_t>(
        CountOption(args, "pack-seed", 0, std::numeric_limits<int>::max()).value_or(0));
    job.output = OutputOptionsFromArgs(args);
    // The cutter's registration marks stand 10 mm in from the corners: templates keep clear.
    if (job.output.printAndCut) {
        // Only ever raises the margin: a wider --margin stands, a narrower one is widened without
        // a message.
        job.marginMm = std::max(job.marginMm, silhouette::MarginMm);
    }
    return job;
}

// On success `layout` is set and `error` is null; on failure it is the other way round, and the
// layout's name and the paper then come from the job. The pages member is written in both cases,
// as an empty array after a failure.
std::string LayoutJson(const TLayout* layout, const TTemplateJob& job, const std::string* error,
                       const std::vector<std::string>& warnings) {
    TJsonObject out;
    out.add("ok", error ? "false" : "true");
    if (error) {
        out.add("error", JsonString(*error));
    }
    // The member is left out when there are no warnings, rather than written as an empty list.
    if (!warnings.empty()) {
        TJsonArray list;
        for (const std::string& warning : warnings) {
            list.add(JsonString(warning));
        }
        out.add("warnings", list);
    }
    out.add("layout", JsonString(LayoutKindName(layout ? layout->kind : job.kind)));
    // The paper actually laid out on goes before the one asked for. Neither is known when a run
    // fails with no paper chosen, and the report then says null.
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
            // A mirrored page's template lies mirrored about the page's middle.
            const TTransformMm t =
                job.output.mirror ? MirrorTransform(PageSize(layout->paper, page.orientation).first)
                                        .after(page.transform)
                                  : page.transform;
            // The six coefficients go out in the fixed order a to f; a reader tells them apart by
            // place alone.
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
            // An array takes finished text only, so the entry is closed with its braces before it
            // is added.
            pages.add(entry.text());
        }
    }
    out.add("pages", pages);
    if (job.artwork) {
        out.add("artwork", ArtworkJson(*job.artwork));
    }
    // Left out for an identity correction, so its presence means the drawing was adjusted.
    if (layout && !error && !layout->correction.isIdentity()) {
        out.add("correction", TJsonObject()
                                  .add("x", JsonNumber(layout->correction.x))
                                  .add("y", JsonNumber(layout->correction.y)));
    }
    return out.text();
}

// `output` receives the finished job, does the drawing or sending and returns the layout it used;
// a TFailure it throws is caught here. The result is the exit status: 0, or 1 for a failure
// already reported as JSON.
int RunTemplateOutput(const TParsedArgs& args, const std::optional<TPaperSize>& paper,
                      const std::function<TLayout(TDecoration&, const TTemplateJob&)>& output) {
    const bool json = args.has("json");
    // Parsed before the try block: a refused option leaves as an exception even with --json, not
    // as a report.
    TTemplateJob job = TemplateJobFromArgs(args);
    // `paper` may be empty as well; the choice is then left to `output`.
    if (!job.paper) {
        job.paper = paper;
    }
    TDecoration d{};
    // Declared outside the try block so that the catch below can still report the warnings
    // collected before the failure.
    std::vector<std::string> warnings;
    try {
        // One section with its guides, or a cylinder, is computed as the club's sections are.
        const TEntries entries =
            HasSectionOptions(args) ? SectionFromArgs(args, d, job) : ComputeFromArgs(args, d);
        // --tab closes the template on its page and its tiles too, as it closes pieces.
        if (job.kind != TLayoutKind::Pieces && args.has("tab") && job.tabMm > 0) {
            // The test for --tab itself matters because tabMm also holds a default meant for
            // pieces; without it every page and tile would get a tab. With --tab 0 the shape stays
            // as it was.
            TTemplate shape = JobTemplate(d, job);
            shape.tabMm = job.tabMm;
            job.shape = std::move(shape);
        }
        // The separator is the one the entries were just read with.
        job.title = PatternTitle(entries);
        job.name = PatternName(entries, DecimalSeparator());
        if (job.artwork) {
            if (!json) {
                std::cerr << TerminalText(ArtworkReportLine(*job.artwork)) << "\n";
            }
            // Warnings are collected in both modes but printed only without --json, where the
            // report carries them instead.
            for (const std::string& warning : job.artwork->warnings) {
                warnings.push_back(warning);
                if (!json) {
                    PrintWarning(warning);
                }
            }
        }
        // Told before the pages are written or sent; the command still does its work.
        if (const auto warning = SizeWarning(
                d, job.shape && job.shape->kind == TTemplateKind::Rectangle
                       ? std::optional(std::pair(job.shape->widthMm, job.shape->heightMm))
                       : std::nullopt)) {
            warnings.push_back(*warning);
            if (!json) {
                PrintWarning(*warning);
            }
        }
        const TLayout layout = output(d, job);
        // Has to follow `output`: the list of cut pages made with the options is still empty
        // before it.
        WriteAndSayCutFiles(job.output, args.value("output").value_or(""));
        if (json) {
            std::cout << LayoutJson(&layout, job, nullptr, warnings) << "\n";
        } else if (!layout.correction.isIdentity()) {
            // The one-page layout carries nothing but the outline: the user learns of the
            // printer's correction here.
            std::cout << "Drawn at the printer's calibration: " +
                             DescribeCorrection(layout.correction) + ".\n";
        }
        return 0;
    } catch (const TFailure& failure) {
        // The bare throw passes the same exception on with its type intact, for the caller to
        // report.
        if (!json) {
            throw;
        }
        const std::string message = failure.what();
        // The layout is passed as null even when `output` succeeded and writing the cut files
        // failed, so a failed report lists no pages.
        std::cout << LayoutJson(nullptr, job, &message, warnings) << "\n";
        return 1;
    }
}

} // namespace clubdeco::cli
