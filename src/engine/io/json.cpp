/*
 * Holds one JSON value as a kind tag beside separate fields for number, text, items and members.
 * Constructors set the tag and its payload together; apart from assignment, only a null changes
 * its kind in place, when a key or an item is added. The typed readers throw through `Require`
 * when the tag does not match, and the narrower number readers build on the wider ones. Lookups by
 * key scan the members in order, so they cost time in proportion to the object's size and stop at
 * the first match.
 */
#include "engine/io/json.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/core.h>

namespace velkor {
namespace {

std::string_view Describe(Json::Kind kind) {
    switch (kind) {
        case Json::Kind::Null: return "null";
        case Json::Kind::Bool: return "a boolean";
        case Json::Kind::Integer:
        case Json::Kind::Real: return "a number";
        case Json::Kind::String: return "a string";
        case Json::Kind::Array: return "an array";
        case Json::Kind::Object: return "an object";
    }
    return {};
}

// Goes through text because a plain widening keeps the float's rounding error: 0.1f would become
// 0.10000000149011612, while its shortest text "0.1" parses to the double 0.1.
double ShortestDecimal(float value) {
    std::array<char, 32> text{};
    const char* end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    double widened = value;
    std::from_chars(text.data(), end, widened);
    return widened;
}

}  // namespace

// The base class is initialised first, so `reason` and `path` are still whole when the message is
// built and are moved from only afterwards.
JsonError::JsonError(std::string reason, std::string path)
    : std::runtime_error(path.empty() ? reason : path + ": " + reason),
      _reason(std::move(reason)),
      _path(std::move(path)) {}

Json::Json() = default;
Json::Json(std::nullptr_t) {}
// A boolean keeps its 0 or 1 in `_integer`; arrays and objects pass 0, which lets equality compare
// that field for them too.
Json::Json(Kind kind, std::int64_t integer) : _kind(kind), _integer(integer) {}
Json::Json(float value) : Json(ShortestDecimal(value)) {}
Json::Json(double value) : _kind(Kind::Real), _real(value) {}
Json::Json(std::string value) : _kind(Kind::String), _string(std::move(value)) {}
Json::Json(std::string_view value) : Json(std::string(value)) {}
Json::Json(const char* value) : Json(std::string(value)) {}
Json::Json(const Json& other) = default;
Json::Json(Json&& other) noexcept = default;
Json::~Json() = default;

// Taken by value, so that a document can be assigned one of its own members.
Json& Json::operator=(Json other) noexcept {
    // `other` is already a separate copy, so swapping cannot fail, and the old contents are freed
    // when it goes out of scope.
    _kind = other._kind;
    _integer = other._integer;
    _real = other._real;
    _string.swap(other._string);
    _items.swap(other._items);
    _members.swap(other._members);
    return *this;
}

Json Json::Array() {
    return {Kind::Array, 0};
}

Json Json::Array(std::vector<Json> items) {
    Json array = Array();
    array._items = std::move(items);
    return array;
}

Json Json::Object() {
    return {Kind::Object, 0};
}

Json Json::Object(std::vector<Member> members) {
    Json object = Object();
    object._members = std::move(members);
    return object;
}

void Json::Require(Kind kind) const {
    if (_kind != kind) throw JsonError(fmt::format("expected {}, found {}", Describe(kind), Describe(_kind)));
}

bool Json::AsBool() const {
    Require(Kind::Bool);
    return _integer != 0;
}

std::int64_t Json::AsInt64() const {
    if (IsInteger()) return _integer;
    const double rounded = std::nearbyint(AsDouble());
    // The upper bound is strict because 2^63 is one more than the largest `int64_t`. Written as a
    // negated range, the test also refuses NaN, for which both comparisons are false.
    if (!(rounded >= -0x1p63 && rounded < 0x1p63)) throw JsonError(fmt::format("{} is out of range", _real));
    return static_cast<std::int64_t>(rounded);
}

int Json::AsInt() const {
    const std::int64_t value = AsInt64();
    if (!std::in_range<int>(value)) throw JsonError(fmt::format("{} is out of range", value));
    return static_cast<int>(value);
}

double Json::AsDouble() const {
    if (IsInteger()) return static_cast<double>(_integer);
    Require(Kind::Real);
    return _real;
}

float Json::AsFloat() const {
    const double value = AsDouble();
    const auto narrowed = static_cast<float>(value);
    // Only a finite value that overflows is refused, such as 1e39; an infinity or NaN that was
    // already there passes through.
    if (std::isinf(narrowed) && std::isfinite(value))
        throw JsonError(fmt::format("{} is out of range", value));
    return narrowed;
}

const std::string& Json::AsString() const {
    Require(Kind::String);
    return _string;
}

const std::vector<Json>& Json::Items() const {
    Require(Kind::Array);
    return _items;
}

std::vector<Json>& Json::Items() {
    Require(Kind::Array);
    return _items;
}

const std::vector<Json::Member>& Json::Members() const {
    Require(Kind::Object);
    return _members;
}

std::size_t Json::Size() const {
    // Only arrays fill `_items` and only objects fill `_members`, so at least one term is zero.
    return _items.size() + _members.size();
}

const Json* Json::Find(std::string_view key) const {
    const auto found = std::ranges::find(_members, key, &Member::key);
    return found == _members.end() ? nullptr : &found->value;
}

Json* Json::Find(std::string_view key) {
    return const_cast<Json*>(std::as_const(*this).Find(key));
}

const Json& Json::At(std::string_view key) const {
    Require(Kind::Object);
    if (const Json* value = Find(key)) return *value;
    throw JsonError("missing", std::string(key));
}

const Json& Json::At(std::size_t index) const {
    // `Items()` also checks the kind, so anything but an array throws before the index is
    // compared.
    if (index < Items().size()) return _items[index];
    throw JsonError("missing", fmt::format("[{}]", index));
}

const Json& Json::operator[](std::string_view key) const {
    // One shared null gives the returned reference something lasting to point at, so a chain such
    // as `json["a"]["b"]` on a const value ends in null.
    static const Json missing;
    const Json* value = Find(key);
    return value ? *value : missing;
}

Json& Json::operator[](std::string_view key) {
    // The kind must change before `Require`, which would otherwise refuse a null.
    if (IsNull()) _kind = Kind::Object;
    Require(Kind::Object);
    if (Json* value = Find(key)) return *value;
    _members.push_back({std::string(key), Json()});
    return _members.back().value;
}

bool Json::Remove(std::string_view key) {
    const auto found = std::ranges::find(_members, key, &Member::key);
    if (found == _members.end()) return false;
    _members.erase(found);
    return true;
}

void Json::Append(Json item) {
    if (IsNull()) _kind = Kind::Array;
    // `item` is a value of its own, so an array can be given one of its own elements even if the
    // vector reallocates.
    Items().push_back(std::move(item));
}

bool Json::operator==(const Json& other) const {
    // Kinds may differ only between the two number forms: integer 3 equals real 3.0, but not the
    // string "3" or true.
    if (_kind != other._kind) return IsNumber() && other.IsNumber() && AsDouble() == other.AsDouble();
    if (IsObject()) {
        // With equal sizes and distinct keys, finding each of our members on the other side is
        // enough; no second pass is needed.
        return Size() == other.Size() && std::ranges::all_of(_members, [&](const Member& member) {
                   const Json* theirs = other.Find(member.key);
                   return theirs && *theirs == member.value;
               });
    }
    // Fields that a kind does not use keep their defaults, so one comparison serves the remaining
    // kinds.
    return _integer == other._integer && _real == other._real && _string == other._string &&
           _items == other._items;
}

}  // namespace velkor
