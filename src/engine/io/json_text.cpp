// Parsing and printing of `Json`.
#include <algorithm>
#include <iterator>
#include <unordered_map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/io/json.h"

namespace velkor {
namespace {

/// Builds a `Json` from the parser's events, without recursion.
class TreeBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    // Moves the tree out, so it gives the result once, after parsing has ended.
    Json Take() { return std::move(_root); }

    bool null() override { return Add(nullptr); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(std::int64_t value) override { return Add(value); }
    // The library reports integers without a minus sign here. 9223372036854775807 still fits and
    // stays an integer; 9223372036854775808 becomes a real number, which may round large values.
    bool number_unsigned(std::uint64_t value) override {
        return std::in_range<std::int64_t>(value) ? Add(value) : Add(static_cast<double>(value));
    }
    bool number_float(double value, const std::string&) override { return Add(value); }
    bool string(std::string& value) override { return Add(std::move(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(); }
    bool start_array(std::size_t) override { return Open(); }

    /// A repeated key keeps its first place and takes its last value. Most objects hold a few keys, which a
    /// scan finds sooner than a table that each object would build; a large one builds it.
    bool key(std::string& key) override {
        // The key is stored at once with a default value, and `current` marks the member that the
        // next `Add` fills. For the keys a, b, a it goes 0, 1, 0.
        Container& object = _open.back();
        if (object.members.size() < IndexedMembers) {
            const auto found = std::ranges::find(object.members, key, &Json::Member::key);
            object.current = static_cast<std::size_t>(found - object.members.begin());
            if (found == object.members.end()) object.members.push_back({std::move(key), Json()});
            return true;
        }
        // Built at the first key that arrives when 16 members are present, giving them places 0 to
        // 15; a new key then gets place 16. From here on each new key has to enter both the table
        // and the vector.
        if (object.places.empty()) {
            for (std::size_t at = 0; at < object.members.size(); ++at)
                object.places.emplace(object.members[at].key, at);
        }
        // The table copies the key, which leaves it whole for the move into the vector. The size
        // is read before that member is added, so it is the new member's place.
        const auto [place, isNew] = object.places.try_emplace(key, object.members.size());
        if (isNew) object.members.push_back({std::move(key), Json()});
        object.current = place->second;
        return true;
    }

    // The members are moved out while the container is still open; `Close` removes it afterwards.
    bool end_object() override { return Close(Json::Object(std::move(_open.back().members))); }
    bool end_array() override { return Close(Json::Array(std::move(_open.back().items))); }

    // Throws instead of returning false, which carries the message through the library to the
    // caller of `Parse`. The library's "[json.exception...] " prefix is cut off, and the length is
    // capped because the message can quote the input.
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& error) override {
        const std::string_view message = error.what();
        const std::size_t afterErrorId = message.find("] ") + 2;
        throw JsonError(std::string(message.substr(afterErrorId, MaxMessageLength)));
    }

private:
    static constexpr std::size_t MaxMessageLength = 200;
    /// From this many members on, an object finds its keys through a table.
    static constexpr std::size_t IndexedMembers = 16;

    // An object or array whose end has not come yet. Arrays use `items`, objects the other fields.
    // No kind is stored: an object has a member before its first value arrives, because its key
    // comes first, and an array never has one.
    struct Container {
        std::vector<Json> items;
        std::vector<Json::Member> members;
        std::unordered_map<std::string, std::size_t> places;
        std::size_t current = 0;
    };

    bool Open() {
        if (_open.size() == Json::MaxDepth) throw JsonError("nested too deeply");
        _open.emplace_back();
        return true;
    }

    bool Close(Json container) {
        // The container has to go first, so that `Add` sees its parent, or, for the outermost one,
        // an empty stack and so the root.
        _open.pop_back();
        return Add(std::move(container));
    }

    bool Add(Json value) {
        if (_open.empty()) {
            _root = std::move(value);
        } else if (Container& parent = _open.back(); parent.members.empty()) {
            parent.items.push_back(std::move(value));
        } else {
            parent.members[parent.current].value = std::move(value);
        }
        return true;
    }

    std::vector<Container> _open;
    Json _root;
};

/// Appends the text of a `Json` to a string.
struct Printer {
    std::string& text;
    int indent = 0;

    void Scalar(const nlohmann::json& value) {
        // Invalid UTF-8 is replaced with U+FFFD instead of making the library throw; valid text
        // beyond ASCII is written unescaped.
        text += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }

    /// The common cases without a detour through the library, which copies each value and its text.
    void Scalar(std::int64_t value) { fmt::format_to(std::back_inserter(text), "{}", value); }

    void String(std::string_view value) {
        // Bytes from 0x80 on fail this test whether `char` is signed or not: as negative values
        // they are below 0x20, otherwise above 0x7E.
        const bool plain = std::ranges::all_of(
            value, [](char c) { return c >= 0x20 && c <= 0x7E && c != '"' && c != '\\'; });
        if (!plain) return Scalar(nlohmann::json(std::string(value)));
        text += '"';
        text += value;
        text += '"';
    }

    void NewLine(int depth) {
        if (indent <= 0) return;
        text += '\n';
        text.append(static_cast<std::size_t>(depth * indent), ' ');
    }

    void Print(const Json::Member& member, int depth) {
        String(member.key);
        text += indent > 0 ? ": " : ":";
        Print(member.value, depth);
    }

    void List(char open, const auto& entries, char close, int depth) {
        text += open;
        for (const auto& entry : entries) {
            // The first entry is known by its address, so the loop variable has to stay a
            // reference; a copy would put a comma before every entry.
            if (&entry != &entries.front()) text += ',';
            NewLine(depth + 1);
            Print(entry, depth + 1);
        }
        // An empty list stays on one line as [] or {}. With an indent of 2, a list holding 1
        // prints as "[", "  1" and "]" on three lines.
        if (!entries.empty()) NewLine(depth);
        text += close;
    }

    void Print(const Json& json, int depth) {
        switch (json.GetKind()) {
            case Json::Kind::Null: text += "null"; return;
            case Json::Kind::Bool: text += json.AsBool() ? "true" : "false"; return;
            case Json::Kind::Integer: return Scalar(json.AsInt64());
            // The library writes 1.0 with its fraction, so it reads back as a real number, and
            // writes NaN and infinities as null.
            case Json::Kind::Real: return Scalar(nlohmann::json(json.AsDouble()));
            case Json::Kind::String: return String(json.AsString());
            case Json::Kind::Array: return List('[', json.Items(), ']', depth);
            case Json::Kind::Object: return List('{', json.Members(), '}', depth);
        }
    }
};

}  // namespace

Json Json::Parse(std::string_view text) {
    TreeBuilder builder;
    // The result can be ignored because syntax errors and excessive depth leave as a `JsonError`.
    nlohmann::json::sax_parse(text, &builder);
    return builder.Take();
}

std::optional<Json> Json::TryParse(std::string_view text) {
    try {
        return Parse(text);
    } catch (const JsonError&) {
        // Other exceptions, such as running out of memory, still pass through.
        return std::nullopt;
    }
}

std::string Json::Dump(int indent) const {
    std::string text;
    Printer{.text = text, .indent = indent}.Print(*this, 0);
    return text;
}

void Json::DumpTo(std::string& text) const {
    Printer{.text = text}.Print(*this, 0);
}

void Json::DumpString(std::string& text, std::string_view value) {
    Printer{.text = text}.String(value);
}

}  // namespace velkor
