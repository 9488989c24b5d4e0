// A small JSON writer for the command line's machine-readable output.
#pragma once

#include "core/json_text.h"

#include <string>
#include <string_view>

namespace clubdeco::cli {

using clubdeco::JsonString;
using clubdeco::ValidUtf8;

/// The shortest text that reads back as exactly `value`; always with a fraction or exponent
/// (4.0, -0.0, 1e+300) so that a reader takes it as a floating-point number.
std::string JsonNumber(double value);
/// Appends JsonNumber(value) to `out`.
void AppendJsonNumber(std::string& out, double value);

/// A JSON array built element by element; text() gives it whole, brackets included.
class TJsonArray {
  public:
    /// Appends an element given as JSON text.
    TJsonArray& add(std::string json);
    std::string text() const { return "[" + body_ + "]"; }

  private:
    friend class TJsonObject;
    std::string body_;
};

/// A JSON object built member by member, in order; text() gives it whole, braces included.
class TJsonObject {
  public:
    /// Appends a member whose value is given as JSON text.
    TJsonObject& add(std::string_view key, std::string json);
    TJsonObject& add(std::string_view key, const TJsonObject& value);
    TJsonObject& add(std::string_view key, const TJsonArray& value);
    std::string text() const { return "{" + body_ + "}"; }

  private:
    // Appends `"key":` after a comma when a member comes before.
    void addKey(std::string_view key);

    std::string body_;
};

} // namespace clubdeco::cli
