// The command line's building blocks: option tables, parsed arguments and usage errors.
#pragma once

#include "core/decoration.h"

#include <array>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace clubdeco::cli {

/// A misuse of the command line (unknown option, missing value): exit status 2.
class TUsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct TOptionSpec {
    std::string_view name;      ///< without the leading "--"
    std::string_view valueName; ///< empty for a flag
    std::string_view help;
};

/// Options as given: `--name VALUE` or `--name=VALUE`, the value verbatim (it may start with
/// "-" or be empty); flags have no value.
class TParsedArgs {
  public:
    bool has(std::string_view name) const { return values_.contains(std::string(name)); }
    std::optional<std::string> value(std::string_view name) const;
    void set(std::string_view name, std::string value) {
        values_[std::string(name)] = std::move(value);
    }

  private:
    std::map<std::string, std::string, std::less<>> values_;
};

struct TContext;

struct TCommand {
    std::string_view name;
    std::string_view summary;
    std::string_view example;
    std::vector<TOptionSpec> options;
    /// Runs the command; returns the exit status. TFailure escapes as exit status 1.
    int (*run)(const TParsedArgs& args, const TContext& context);
};

/// Parses args against the command's options; throws TUsageError.
TParsedArgs ParseOptions(const TCommand& command, const std::vector<std::string_view>& args);

/// The entries' options, named in hints as the user typed them.
inline constexpr std::array<std::string_view, 4> OptionEntryNames{"--diameter1", "--diameter2",
                                                                  "--distance", "--shift"};

/// The options a club file sets per section: refused with --club.
inline constexpr std::array<std::string_view, 14> ClubSectionOptionNames{
    "diameter1",   "diameter2", "distance", "shift", "stripes",      "bands",   "notches",
    "cylinder-ok", "spiral",    "pitch",    "hand",  "spiral-angle", "artwork", "wrap"};

/// Throws TUsageError when --club is given with an option the club file sets per section,
/// naming the option.
void RefuseSectionOptionsWithClub(const TParsedArgs& args);

/// Refuses the options that only club sheets use (--sheet-width, --pack-seconds, --pack-seed)
/// where no club sheets are laid out: given there, they would be ignored without a word.
void RefuseClubSheetOptionsAlone(const TParsedArgs& args);

/// The one refusal of an option's value: "--NAME takes TAKES, not 'TEXT'" (TUsageError).
[[noreturn]] void RefuseOption(std::string_view name, std::string_view takes,
                               std::string_view text);

/// A length option in mm within [least, most], written with the point or the entries' decimal
/// separator (--decimal-separator or the locale): "7,5" equals "7.5" where the entries use a
/// comma. Nullopt when absent; TUsageError (RefuseOption) for anything else.
std::optional<double> MillimetresOption(const TParsedArgs& args, std::string_view name,
                                        double least,
                                        double most = std::numeric_limits<double>::max());

/// A whole-number option within [least, most]; nullopt when absent; TUsageError otherwise.
std::optional<int> CountOption(const TParsedArgs& args, std::string_view name, int least, int most);

/// A name's option (--paper, --layout, --format) in lower case, as names are given in any
/// case ("A4" is "a4"); nullopt when absent.
std::optional<std::string> NameOption(const TParsedArgs& args, std::string_view name);

/// The warning for a computed template larger than any club, or nullopt: a rectangle's
/// `rectangle` (width, height in mm) when it has one, else the record's sector.
std::optional<std::string> SizeWarning(const TDecoration& d,
                                       std::optional<std::pair<double, double>> rectangle = {});

/// Prints "warning: TEXT" on standard error: what the user should know of work that goes on.
void PrintWarning(const std::string& text);

/// The options every command that computes a pattern takes.
std::vector<TOptionSpec> EntryOptions();

/// Sets the decimal separator from --decimal-separator or the locale environment.
void SeparatorFromArgs(const TParsedArgs& args);

/// The four entries given, the window's initial entries (in the current separator) where
/// absent.
TEntries EntriesFromArgs(const TParsedArgs& args);

/// Sets the decimal separator from --decimal-separator or the locale environment, then
/// computes `d` from the entries given (the window's initial entries where absent), and
/// returns those entries. Throws TFailure with `d` partly updated, as the calculation leaves
/// it.
TEntries ComputeFromArgs(const TParsedArgs& args, TDecoration& d);

} // namespace clubdeco::cli
