#include "cli/command.h"

#include "core/decoration.h"
#include "core/failure.h"
#include "core/number_text.h"
#include "platform/decimal_separator.h"

namespace clubdeco::cli {

std::optional<std::string> TParsedArgs::value(std::string_view name) const {
    const auto it = values_.find(name);
    if (it == values_.end()) {
        return std::nullopt;
    }
    return it->second;
}

TParsedArgs ParseOptions(const TCommand& command, const std::vector<std::string_view>& args) {
    TParsedArgs parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!arg.starts_with("--")) {
            throw TUsageError("unexpected argument '" + std::string(arg) + "'");
        }
        const std::size_t equals = arg.find('=');
        const std::string_view name =
            arg.substr(2, equals == std::string_view::npos ? std::string_view::npos : equals - 2);
        static const TOptionSpec help{"help", "", "show the usage"};
        const TOptionSpec* option = name == "help" ? &help : nullptr;
        for (const TOptionSpec& candidate : command.options) {
            if (candidate.name == name) {
                option = &candidate;
            }
        }
        if (option == nullptr) {
            throw TUsageError("unknown option '--" + std::string(name) + "' for '" +
                              std::string(command.name) + "'");
        }
        if (option->valueName.empty()) {
            if (equals != std::string_view::npos) {
                throw TUsageError("option '--" + std::string(name) + "' takes no value");
            }
            parsed.set(name, "");
        } else if (equals != std::string_view::npos) {
            parsed.set(name, std::string(arg.substr(equals + 1)));
        } else if (i + 1 < args.size()) {
            // The next argument is the value whatever it looks like: "--shift -8" works.
            parsed.set(name, std::string(args[++i]));
        } else {
            throw TUsageError("option '--" + std::string(name) + "' needs a value");
        }
    }
    return parsed;
}

std::vector<TOptionSpec> EntryOptions() {
    return {
        {"diameter1", "TEXT", "diameter of the narrow end (default 4,385 or 4.385, by separator)"},
        {"diameter2", "TEXT", "diameter of the wide end (default 5,97 or 5.97, by separator)"},
        {"distance", "TEXT", "distance between the two along the surface (default 4)"},
        {"shift", "TEXT", "vertical shift for print (default 0)"},
        {"decimal-separator", "C", "decimal separator (default: from the locale)"},
    };
}

TEntries ComputeFromArgs(const TParsedArgs& args, TDecoration& d) {
    if (const auto separator = args.value("decimal-separator")) {
        try {
            SetDecimalSeparator(*separator);
        } catch (const TFailure& failure) {
            throw TUsageError(failure.what());
        }
    } else {
        try {
            SetDecimalSeparator(SystemDecimalSeparator());
        } catch (const TFailure&) {
            SetDecimalSeparator(".");
        }
    }
    const std::string& separator = DecimalSeparator();
    TEntries entries = DefaultEntries(separator);
    entries.d1 = args.value("diameter1").value_or(entries.d1);
    entries.d2 = args.value("diameter2").value_or(entries.d2);
    entries.dist = args.value("distance").value_or(entries.dist);
    entries.shift = args.value("shift").value_or(entries.shift);
    ComputeInto(d, entries, separator);
    return entries;
}

} // namespace clubdeco::cli
