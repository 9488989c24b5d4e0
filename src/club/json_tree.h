// A JSON document read into a small tree that keeps every number's text as it stood in the
// file, so that a length is read by the program's own number reader, not by a double parser,
// and where each value and key stands, so that an edit can splice the text and keep the rest.
#pragma once

#include "core/failure.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace clubdeco::club {

struct TJsonMember;

struct TJsonValue {
    enum class TKind { Null, Boolean, Number, String, Array, Object };
    TKind kind = TKind::Null;
    bool boolean = false;
    bool integer = false; ///< a number written without fraction or exponent
    std::string text;     ///< a number's text (C locale) or a string's value
    std::vector<TJsonValue> items;
    /// Members in the file's order; a key given twice appears twice.
    std::vector<TJsonMember> members;
    /// The value's text in the document: bytes [begin, end).
    std::size_t begin = 0, end = 0;
};

struct TJsonMember {
    std::string key;
    TJsonValue value;
    std::size_t keyBegin = 0; ///< the key's opening quote in the document
};

/// Where a syntax error stands: line and column count from 1, the column in characters.
struct TTextPosition {
    std::size_t line = 1;
    std::size_t column = 1;
};

/// The line and column of the character at `offset` bytes into `text` (UTF-8).
TTextPosition PositionAt(std::string_view text, std::size_t offset);

/// A syntax error: its message is "FILE:LINE:COLUMN: <what>".
class TJsonSyntaxError : public TFailure {
  public:
    TJsonSyntaxError(const std::string& message, TTextPosition at, std::string what)
        : TFailure(message), position(at), description(std::move(what)) {}
    TTextPosition position;
    std::string description; ///< what is wrong, without the place
};

/// Parses `text`. Throws TJsonSyntaxError on a syntax error.
TJsonValue ParseJson(std::string_view text, std::string_view fileName);

/// "a number", "a text", … for messages about a value of the wrong kind.
const char* KindName(TJsonValue::TKind kind);

} // namespace clubdeco::club
