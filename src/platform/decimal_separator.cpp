// The locale's decimal separator on glibc: a private locale object, so that nothing depends on
// (or changes) the process-wide C locale.
#include "platform/decimal_separator.h"

#include <langinfo.h>
#include <locale.h>

namespace clubdeco {

std::string SystemDecimalSeparator() {
    locale_t numeric = ::newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (numeric == static_cast<locale_t>(nullptr)) {
        return ".";
    }
    std::string separator = ::nl_langinfo_l(RADIXCHAR, numeric);
    ::freelocale(numeric);
    return separator.empty() ? "." : separator;
}

} // namespace clubdeco
