// Reading JSON through nlohmann's SAX interface, which hands over each number's own text; the
// reader's input is a counting iterator, which tells where each value ends.
#include "club/json_tree.h"

#include "core/failure.h"
#include "core/message_text.h"

#include <algorithm>
#include <clocale>
#include <cstddef>
#include <iterator>
#include <nlohmann/json.hpp>

namespace clubdeco::club {

namespace {

using Json = nlohmann::json;

// A pointer into the text that tells a shared counter how many bytes the reader has taken. The
// reader calls back right after a token's last byte, but after a number, which it knows ends
// only on the byte after it.
class TCountingIterator {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TCountingIterator(const char* at, const char* base, std::size_t* read)
        : at_(at), base_(base), read_(read) {}
    reference operator*() const { return *at_; }
    TCountingIterator& operator++() {
        ++at_;
        *read_ = static_cast<std::size_t>(at_ - base_);
        return *this;
    }
    TCountingIterator operator++(int) {
        TCountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const TCountingIterator& other) const { return at_ == other.at_; }
    bool operator!=(const TCountingIterator& other) const { return at_ != other.at_; }

  private:
    const char* at_;
    const char* base_;
    std::size_t* read_;
};

bool isNumberByte(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// Builds the tree. The stack holds the arrays and objects still open; a value goes into the
// innermost one, under the key read last when that is an object.
class TTreeBuilder {
  public:
    static constexpr std::size_t MaxDepth = 64;
    TTreeBuilder(std::string_view text, const std::size_t& read) : text_(text), read_(read) {}
    TJsonValue root;
    bool tooDeep = false;
    std::size_t errorOffset = 0;
    std::string errorText;

    bool null() { return add(literal(TJsonValue{}, 4)); }
    bool boolean(bool value) {
        TJsonValue v;
        v.kind = TJsonValue::TKind::Boolean;
        v.boolean = value;
        return add(literal(std::move(v), value ? 4 : 5));
    }
    bool number_integer(Json::number_integer_t value) { return integer(std::to_string(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return integer(std::to_string(value)); }
    bool number_float(Json::number_float_t, const std::string& text) {
        TJsonValue v;
        v.kind = TJsonValue::TKind::Number;
        v.text = text;
        // The reader hands over its token with the C library's decimal point in place of the
        // file's "." (it parses with strtod): under a comma locale, which a Qt program sets up,
        // "2.6" would arrive as "2,6". A JSON number has no other use for that character.
        if (const char point = *std::localeconv()->decimal_point; point != '.' && point != 0) {
            std::replace(v.text.begin(), v.text.end(), point, '.');
        }
        return add(number(std::move(v)));
    }
    bool string(std::string& value) {
        TJsonValue v;
        v.kind = TJsonValue::TKind::String;
        v.text = std::move(value);
        v.end = read_;
        v.begin = stringStart(v.end);
        return add(std::move(v));
    }
    bool binary(Json::binary_t&) { return false; } // never produced by the JSON reader
    bool start_object(std::size_t) { return open(TJsonValue::TKind::Object); }
    bool key(std::string& name) {
        key_ = std::move(name);
        keyBegin_ = stringStart(read_);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(TJsonValue::TKind::Array); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& e) {
        // The reader's position counts the bytes read, the offending one included.
        errorOffset = position == 0 ? 0 : position - 1;
        errorText = e.what();
        return false;
    }

  private:
    std::string_view text_;
    const std::size_t& read_; ///< the bytes the reader has taken
    std::vector<TJsonValue*> open_;
    bool add(TJsonValue value) {
        insert(std::move(value));
        return true;
    }
    std::string key_;
    std::size_t keyBegin_ = 0;

    bool integer(std::string text) {
        TJsonValue v;
        v.kind = TJsonValue::TKind::Number;
        v.integer = true;
        v.text = std::move(text);
        return add(number(std::move(v)));
    }
    // A literal of `length` bytes ends where the reader stands.
    TJsonValue literal(TJsonValue v, std::size_t length) {
        v.end = read_;
        v.begin = v.end >= length ? v.end - length : 0;
        return v;
    }
    // The reader has taken the byte after the number too, unless the text ended.
    TJsonValue number(TJsonValue v) {
        v.end = std::min(read_, text_.size());
        if (v.end > 0 && !isNumberByte(text_[v.end - 1])) {
            --v.end;
        }
        v.begin = v.end;
        while (v.begin > 0 && isNumberByte(text_[v.begin - 1])) {
            --v.begin;
        }
        return v;
    }
    // The opening quote of the string whose closing quote is the byte before `end`: the
    // nearest quote before it that no backslash escapes.
    std::size_t stringStart(std::size_t end) const {
        for (std::size_t i = end >= 1 ? end - 1 : 0; i-- > 0;) {
            if (text_[i] != '"') {
                continue;
            }
            std::size_t backslashes = 0;
            while (backslashes < i && text_[i - 1 - backslashes] == '\\') {
                ++backslashes;
            }
            if (backslashes % 2 == 0) {
                return i;
            }
        }
        return 0;
    }
    TJsonValue* insert(TJsonValue value) {
        if (open_.empty()) {
            root = std::move(value);
            return &root;
        }
        TJsonValue& parent = *open_.back();
        if (parent.kind == TJsonValue::TKind::Object) {
            parent.members.push_back({std::move(key_), std::move(value), keyBegin_});
            return &parent.members.back().value;
        }
        parent.items.push_back(std::move(value));
        return &parent.items.back();
    }
    bool open(TJsonValue::TKind kind) {
        // The tree is freed recursively: a file of a million nested lists must not exhaust
        // the stack. Nothing the program reads nests more than a few levels.
        if (open_.size() >= MaxDepth) {
            tooDeep = true;
            return false;
        }
        TJsonValue v;
        v.kind = kind;
        v.begin = read_ >= 1 ? read_ - 1 : 0; // the bracket just read
        // Pointers into the parent's vector stay valid: nothing is added to a parent while
        // one of its children is open.
        open_.push_back(insert(std::move(v)));
        return true;
    }
    bool close() {
        open_.back()->end = read_;
        open_.pop_back();
        return true;
    }
};

// nlohmann's message reads "[json.exception.parse_error.101] parse error at line 3, column
// 7: syntax error while parsing value - invalid literal; last read: 'tru'"; the position is
// ours to give, so only the words after the location are kept.
std::string describe(const std::string& what) {
    std::string_view text(what);
    if (const std::size_t bracket = text.find("] "); bracket != std::string_view::npos) {
        text.remove_prefix(bracket + 2);
    }
    if (text.starts_with("parse error")) {
        if (const std::size_t colon = text.find(": "); colon != std::string_view::npos) {
            text.remove_prefix(colon + 2);
        }
    }
    // The reader quotes the token it read whole: a line of a hundred megabytes, or one with
    // control characters, is shown by its start.
    for (const std::string_view lead :
         {std::string_view("; last read: '"), std::string_view("number overflow parsing '")}) {
        if (const std::size_t quote = text.find(lead); quote != std::string_view::npos) {
            std::string_view token = text.substr(quote + lead.size());
            if (token.ends_with('\'')) {
                token.remove_suffix(1);
            }
            return std::string(text.substr(0, quote + lead.size())) + MessageText(token) + "'";
        }
    }
    return MessageText(text, text.size());
}

// A string is refused once its closing quote is read; the user looks for where it starts.
std::size_t tokenStart(std::string_view text, std::size_t offset) {
    if (offset >= text.size() || text[offset] != '"') {
        return offset;
    }
    for (std::size_t i = offset; i-- > 0;) {
        if (text[i] != '"') {
            continue;
        }
        std::size_t backslashes = 0;
        while (backslashes < i && text[i - 1 - backslashes] == '\\') {
            ++backslashes;
        }
        if (backslashes % 2 == 0) {
            return i;
        }
    }
    return offset;
}

} // namespace

TTextPosition PositionAt(std::string_view text, std::size_t offset) {
    TTextPosition at;
    offset = std::min(offset, text.size());
    for (std::size_t i = 0; i < offset; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++at.line;
            at.column = 1;
        } else if ((c & 0xC0) != 0x80) { // not a UTF-8 continuation byte: a new character
            ++at.column;
        }
    }
    return at;
}

TJsonValue ParseJson(std::string_view text, std::string_view fileName) {
    std::size_t read = 0;
    TTreeBuilder builder(text, read);
    const char* base = text.data();
    const bool ok = Json::sax_parse(TCountingIterator(base, base, &read),
                                    TCountingIterator(base + text.size(), base, &read), &builder);
    if (!ok && builder.tooDeep) {
        throw TFailure(std::string(fileName) + ": lists and objects nest deeper than " +
                       std::to_string(TTreeBuilder::MaxDepth) + " levels");
    }
    if (!ok) {
        const TTextPosition at = PositionAt(text, tokenStart(text, builder.errorOffset));
        const std::string what = describe(builder.errorText);
        throw TJsonSyntaxError(std::string(fileName) + ":" + std::to_string(at.line) + ":" +
                                   std::to_string(at.column) + ": " + what,
                               at, what);
    }
    return std::move(builder.root);
}

const char* KindName(TJsonValue::TKind kind) {
    switch (kind) {
    case TJsonValue::TKind::Null:
        return "null";
    case TJsonValue::TKind::Boolean:
        return "true or false";
    case TJsonValue::TKind::Number:
        return "a number";
    case TJsonValue::TKind::String:
        return "a text";
    case TJsonValue::TKind::Array:
        return "a list";
    case TJsonValue::TKind::Object:
        return "an object";
    }
    return "a value";
}

} // namespace clubdeco::club
