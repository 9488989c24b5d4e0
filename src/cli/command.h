// The command line's building blocks: option tables, parsed arguments and usage errors.
#pragma once

#include "core/decoration.h"

#include <array>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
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

/// The options every command that computes a pattern takes.
std::vector<TOptionSpec> EntryOptions();

/// Sets the decimal separator from --decimal-separator or the locale environment, then
/// computes `d` from the entries given (the window's initial entries where absent), and
/// returns those entries. Throws TFailure with `d` partly updated, as the calculation leaves
/// it.
TEntries ComputeFromArgs(const TParsedArgs& args, TDecoration& d);

} // namespace clubdeco::cli
