/*
 * Parses short JSON texts by recursive descent into one document that the reader keeps, and moves
 * discarded nodes to spare lists so that their buffers can serve later texts. `Read` sets the
 * cursor and the end; `Value` then looks at the next byte and picks the method for it. Each of
 * these methods advances the shared cursor, and returns false as soon as it meets something that
 * it does not handle. False is no verdict on the text: `Read` then hands the whole text to
 * `Json::TryParse`, which decides. Cursor, document and spares are shared by all the methods, so
 * one reader can run one read at a time.
 */
#include "engine/io/json_reader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <utility>

namespace velkor {
namespace {

/// Longer texts go to `Json::Parse`, which finds a large object's repeated keys through a table.
constexpr size_t MaxQuickBytes = 4096;
/// Spares kept beyond what a read hands back, so that one odd text cannot hold memory for good.
constexpr size_t MaxSpares = 512;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

const Json* JsonReader::Read(std::string_view text) {
    _at = text.data();
    _end = text.data() + text.size();
    bool read = text.size() <= MaxQuickBytes;
    if (read) {
        SkipSpace();
        read = Value(_document, 0);
        SkipSpace();
        // Anything but space after the value counts as a failure: for "1 2" the cursor stops at
        // the 2, and the full parser decides.
        read = read && _at == _end;
    }
    // Trimmed after failed reads too, since those can also leave many spares behind.
    if (_spareValues.size() > MaxSpares) _spareValues.resize(MaxSpares);
    if (_spareMembers.size() > MaxSpares) _spareMembers.resize(MaxSpares);
    if (read) return &_document;
    // The failed attempt may have left `_document` half built. It is either replaced below or
    // hidden behind the null result.
    std::optional<Json> parsed = Json::TryParse(text);
    if (!parsed) return nullptr;
    _document = std::move(*parsed);
    return &_document;
}

void JsonReader::SkipSpace() {
    while (_at != _end && IsSpace(*_at)) ++_at;
}

// The children have to move out before the clears, which would destroy them and their buffers.
// Only direct children move: a spare keeps its own children until it is reused and emptied in its
// turn.
void JsonReader::Empty(Json& value, Json::Kind kind) {
    for (Json& item : value._items) _spareValues.push_back(std::move(item));
    for (Json::Member& member : value._members) _spareMembers.push_back(std::move(member));
    value._items.clear();
    value._members.clear();
    value._string.clear();
    value._integer = 0;
    value._real = 0.0;
    value._kind = kind;
}

// A spare comes back with its old kind and contents. `Value` empties it before it stores anything;
// if `Value` fails earlier, the whole document is given up, so the old contents never reach a
// caller.
Json JsonReader::TakeValue() {
    if (_spareValues.empty()) return {};
    Json value = std::move(_spareValues.back());
    _spareValues.pop_back();
    return value;
}

Json::Member JsonReader::TakeMember() {
    if (_spareMembers.empty()) return {};
    Json::Member member = std::move(_spareMembers.back());
    _spareMembers.pop_back();
    return member;
}

// Expects leading space to be skipped already. `into` may be a recycled node, so each successful
// path calls `Empty` with the new kind before it fills the node.
bool JsonReader::Value(Json& into, size_t depth) {
    if (_at == _end) return false;
    switch (*_at) {
        case '{': return Object(into, depth);
        case '[': return Array(into, depth);
        case '"': Empty(into, Json::Kind::String); return String(into._string);
        case 't':
            Empty(into, Json::Kind::Bool);
            // Truth is kept in the integer, which `Empty` has set to 0; that is why "false" needs
            // no such step.
            into._integer = 1;
            return Literal("true");
        case 'f': Empty(into, Json::Kind::Bool); return Literal("false");
        case 'n': Empty(into, Json::Kind::Null); return Literal("null");
        default: return Number(into);
    }
}

bool JsonReader::Object(Json& into, size_t depth) {
    // As deep as `Json::Parse` reads, and no deeper.
    if (depth == Json::MaxDepth) return false;
    // The depth is tested first: the root has depth 0, so at most `MaxDepth` containers can be
    // nested.
    Empty(into, Json::Kind::Object);
    ++_at;
    SkipSpace();
    if (_at != _end && *_at == '}') {
        ++_at;
        return true;
    }
    while (true) {
        // Also reached after a comma, so {"a":1,} fails here on its closing brace.
        if (_at == _end || *_at != '"') return false;
        Json::Member member = TakeMember();
        if (!String(member.key)) return false;
        SkipSpace();
        if (_at == _end || *_at != ':') return false;
        ++_at;
        SkipSpace();
        // A repeated key keeps its first place and takes its last value, as `Json::Parse` has it.
        const auto found = std::ranges::find(into._members, member.key, &Json::Member::key);
        if (found != into._members.end()) {
            // The spare member goes back before the recursion, which may take it again at once;
            // `found` points into the object and not at this member. For {"a":1,"b":2,"a":3} the
            // result is a = 3, then b = 2.
            _spareMembers.push_back(std::move(member));
            // The recursion changes the found value and the spare lists but not this object's
            // `_members`, so `found` stays valid.
            if (!Value(found->value, depth + 1)) return false;
        } else {
            if (!Value(member.value, depth + 1)) return false;
            into._members.push_back(std::move(member));
        }
        SkipSpace();
        if (_at == _end) return false;
        if (*_at == '}') {
            ++_at;
            return true;
        }
        if (*_at != ',') return false;
        ++_at;
        SkipSpace();
    }
}

bool JsonReader::Array(Json& into, size_t depth) {
    if (depth == Json::MaxDepth) return false;
    Empty(into, Json::Kind::Array);
    ++_at;
    SkipSpace();
    if (_at != _end && *_at == ']') {
        ++_at;
        return true;
    }
    while (true) {
        into._items.push_back(TakeValue());
        // Filled in place. Nested calls add nothing to this array's `_items`, so the reference to
        // its last item holds until they return. After a trailing comma, as in [1,], `Value` meets
        // the bracket and fails.
        if (!Value(into._items.back(), depth + 1)) return false;
        SkipSpace();
        if (_at == _end) return false;
        if (*_at == ']') {
            ++_at;
            return true;
        }
        if (*_at != ',') return false;
        ++_at;
        SkipSpace();
    }
}

// Expects the cursor on the opening quote and leaves it behind the closing one. The clear matters
// for recycled keys, which still hold their old text.
bool JsonReader::String(std::string& into) {
    into.clear();
    ++_at;
    while (_at != _end) {
        const char c = *_at++;
        if (c == '"') return true;
        // Control characters are refused, and bytes beyond ASCII need their UTF-8 checked.
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x80) return false;
        if (c != '\\') {
            into += c;
            continue;
        }
        if (_at == _end) return false;
        switch (*_at++) {
            case '"': into += '"'; break;
            case '\\': into += '\\'; break;
            case '/': into += '/'; break;
            case 'b': into += '\b'; break;
            case 'f': into += '\f'; break;
            case 'n': into += '\n'; break;
            case 'r': into += '\r'; break;
            case 't': into += '\t'; break;
            default: return false;  // a code point's escape, or none
        }
    }
    return false;
}

bool JsonReader::Literal(std::string_view word) {
    // The length is compared first, so that the view cannot reach past the end. "truex" passes
    // here with the x left over, which the caller then refuses.
    if (static_cast<size_t>(_end - _at) < word.size() || std::string_view(_at, word.size()) != word)
        return false;
    _at += word.size();
    return true;
}

// Checks the grammar by hand before converting, because `std::from_chars` also takes forms that
// JSON forbids, such as 01 or "inf". It works on a local cursor and moves `_at` only on success.
bool JsonReader::Number(Json& into) {
    const char* const start = _at;
    const char* at = _at;
    if (at != _end && *at == '-') ++at;
    if (at == _end || !IsDigit(*at)) return false;
    // A leading zero ends the whole part: 01 reads as 0, and the caller fails on the 1 that is
    // left.
    if (*at == '0') {
        ++at;
    } else {
        while (at != _end && IsDigit(*at)) ++at;
    }
    bool integral = true;
    if (at != _end && *at == '.') {
        integral = false;
        ++at;
        if (at == _end || !IsDigit(*at)) return false;
        while (at != _end && IsDigit(*at)) ++at;
    }
    if (at != _end && (*at == 'e' || *at == 'E')) {
        integral = false;
        ++at;
        if (at != _end && (*at == '+' || *at == '-')) ++at;
        if (at == _end || !IsDigit(*at)) return false;
        while (at != _end && IsDigit(*at)) ++at;
    }
    if (integral) {
        // Those beyond a signed 64-bit integer become real numbers, which `Json::Parse` decides.
        int64_t value = 0;
        const auto [end, error] = std::from_chars(start, at, value);
        if (error != std::errc() || end != at) return false;
        Empty(into, Json::Kind::Integer);
        into._integer = value;
    } else {
        double value = 0.0;
        const auto [end, error] = std::from_chars(start, at, value);
        // A number too large for a double, such as 1e400, is reported as out of range and left to
        // the full parser.
        if (error != std::errc() || end != at) return false;
        Empty(into, Json::Kind::Real);
        into._real = value;
    }
    _at = at;
    return true;
}

}  // namespace velkor
