#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velkor {

/// Malformed JSON text, or a value of another kind than its reader needs.
class JsonError : public std::runtime_error {
public:
    explicit JsonError(std::string reason, std::string path = {});

    const std::string& Reason() const { return _reason; }
    /// Where the bad value is, such as "cars[2].topSpeed"; empty for the whole document.
    const std::string& Path() const { return _path; }

private:
    std::string _reason;
    std::string _path;
};

/// A JSON value. Objects keep their keys in insertion order. Asking for the wrong kind throws `JsonError`.
class Json {
public:
    enum class Kind : std::uint8_t { Null, Bool, Integer, Real, String, Array, Object };
    struct Member;

    /// Deeper text is refused, so that hostile input cannot exhaust the stack.
    static constexpr std::size_t MaxDepth = 128;

    Json();
    Json(std::nullptr_t);
    template <std::same_as<bool> T>
    Json(T value) : Json(Kind::Bool, value) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    Json(T value) : Json(Kind::Integer, static_cast<std::int64_t>(value)) {}
    /// Holds the shortest decimal that gives the float back, so 0.1f is written as 0.1.
    Json(float value);
    Json(double value);
    Json(std::string value);
    Json(std::string_view value);
    Json(const char* value);

    Json(const Json& other);
    Json(Json&& other) noexcept;
    Json& operator=(Json other) noexcept;
    ~Json();

    static Json Array();
    static Json Array(std::vector<Json> items);
    static Json Object();
    /// `Json::Object({{"laps", 3}, {"track", "harbour"}})`. The keys must differ.
    static Json Object(std::vector<Member> members);

    static Json Parse(std::string_view text);
    static std::optional<Json> TryParse(std::string_view text);
    /// Compact text, or one value to a line when `indent` is positive. Infinity and NaN become null.
    std::string Dump(int indent = 0) const;
    /// Appends the compact text.
    void DumpTo(std::string& text) const;
    /// Appends a string's text, quoted and escaped as `Dump` writes it.
    static void DumpString(std::string& text, std::string_view value);

    Kind GetKind() const { return _kind; }
    bool IsNull() const { return _kind == Kind::Null; }
    bool IsBool() const { return _kind == Kind::Bool; }
    bool IsInteger() const { return _kind == Kind::Integer; }
    bool IsNumber() const { return _kind == Kind::Integer || _kind == Kind::Real; }
    bool IsString() const { return _kind == Kind::String; }
    bool IsArray() const { return _kind == Kind::Array; }
    bool IsObject() const { return _kind == Kind::Object; }

    bool AsBool() const;
    /// A real number is rounded, halves to even. Throws when it does not fit.
    std::int64_t AsInt64() const;
    int AsInt() const;
    double AsDouble() const;
    float AsFloat() const;
    const std::string& AsString() const;
    const std::vector<Json>& Items() const;
    std::vector<Json>& Items();
    const std::vector<Member>& Members() const;

    /// The number of items or members; 0 for other kinds.
    std::size_t Size() const;

    /// Null when the key is missing or this is no object.
    const Json* Find(std::string_view key) const;
    Json* Find(std::string_view key);
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    /// Throws when the key or index is missing.
    const Json& At(std::string_view key) const;
    const Json& At(std::size_t index) const;
    /// A null value when the key is missing.
    const Json& operator[](std::string_view key) const;
    /// Adds the key when it is missing; null becomes an object. Adding invalidates references to members.
    Json& operator[](std::string_view key);
    bool Remove(std::string_view key);
    /// Null becomes an array.
    void Append(Json item);

    /// Numbers compare by value, and objects whatever the order of their keys.
    bool operator==(const Json& other) const;

private:
    friend class JsonReader;

    Json(Kind kind, std::int64_t integer);
    void Require(Kind kind) const;

    Kind _kind = Kind::Null;
    std::int64_t _integer = 0;
    double _real = 0.0;
    std::string _string;
    std::vector<Json> _items;
    std::vector<Member> _members;
};

/// One key of an object with its value.
struct Json::Member {
    std::string key;
    Json value;
};

}  // namespace velkor
