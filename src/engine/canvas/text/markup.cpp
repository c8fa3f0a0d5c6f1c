/*
 * Splits tagged text into runs of one size, colour and weight, and escapes text that must come
 * through unread. A single pass looks for bracket pairs, adds the text before each as a run in the
 * current style, and lets the tag change the stacks that later runs take their style from. Runs
 * are views of the source text or of a string literal, so the source must outlive them.
 */
#include "engine/canvas/text/markup.h"

#include <algorithm>
#include <array>

#include "engine/core/text.h"

namespace velkor {
namespace {

constexpr std::string_view EscapedBracket = "lt";
constexpr float SmallestSize = 1.0f;
constexpr float LargestSize = 1000.0f;

/// The values of nested tags of one kind. It never allocates: tags nested too deep replace the innermost.
template <class T>
class TagStack {
public:
    explicit TagStack(T base) { _values[0] = base; }

    const T& Top() const { return _values[_top]; }
    // Slot 0 holds the base value, so seven tags can nest; an eighth overwrites the seventh.
    void Push(T value) { _values[_top = std::min(_top + 1, _values.size() - 1)] = value; }
    // A closing tag without an opening one leaves the base value in place.
    void Pop() { _top -= _top > 0 ? 1 : 0; }

private:
    std::array<T, 8> _values{};
    size_t _top = 0;
};

std::optional<std::string_view> ValueAfter(std::string_view tag, std::string_view prefix) {
    if (!tag.starts_with(prefix)) return std::nullopt;
    tag.remove_prefix(prefix.size());
    // The length test keeps a lone quote from counting as both ends.
    if (tag.size() >= 2 && tag.front() == '"' && tag.back() == '"') return tag.substr(1, tag.size() - 2);
    return tag;
}

// The sign stays part of the number, so adding it is enough for both directions. With a base of
// 40, "70%" gives 28, "-20" gives 20 and "-25%" gives 30. The base is the label's size, not that
// of an enclosing tag, so nested percentages do not multiply.
std::optional<float> ParseSize(std::string_view text, float baseSize) {
    const bool relative = text.starts_with('+') || text.starts_with('-');
    const bool percent = text.ends_with('%');
    if (percent) text.remove_suffix(1);
    const auto number = Text::Parse<float>(text);
    // NaN would pass through std::clamp unchanged.
    if (!number || !IsFinite(*number)) return std::nullopt;
    const float value = percent ? *number * baseSize / 100.0f : *number;
    return std::clamp(relative ? baseSize + value : value, SmallestSize, LargestSize);
}

class MarkupReader {
public:
    MarkupReader(float baseSize, std::vector<TextRun>& runs)
        : _baseSize(baseSize), _sizes(baseSize), _runs(runs) {}

    void Read(std::string_view text) {
        while (!text.empty()) {
            const size_t open = text.find('<');
            // Without a '<' the search starts at npos and finds nothing, so one test covers both
            // missing brackets.
            const size_t close = text.find('>', open);
            if (close == std::string_view::npos) return Add(text);
            // Comes before Apply, since a run takes its style at the moment it is added.
            Add(text.substr(0, open));
            const bool known = Apply(text.substr(open + 1, close - open - 1));
            if (!known) Add("<");
            // After an unknown tag only its '<' is consumed. In "1 < 2 <b>x" the first pair
            // encloses " 2 <b"; reading on from the "2" still finds the bold tag.
            text.remove_prefix((known ? close : open) + 1);
        }
    }

private:
    void Add(std::string_view text, bool isSprite = false) {
        if (!text.empty()) _runs.push_back({text, _sizes.Top(), _colors.Top(), _bold.Top(), isSprite});
    }

    bool Apply(std::string_view tag) {
        if (tag == "b") {
            _bold.Push(true);
        } else if (tag == "/b") {
            _bold.Pop();
        } else if (tag == "/color") {
            _colors.Pop();
        } else if (tag == "/size") {
            _sizes.Pop();
        } else if (tag == EscapedBracket) {
            Add("<");
        } else {
            return ApplyValued(tag);
        }
        return true;
    }

    bool ApplyValued(std::string_view tag) {
        if (const auto value = ValueAfter(tag, "color=")) {
            const auto color = Color::Parse(*value);
            // A value that does not parse makes the tag unknown, so it shows as text.
            if (color) _colors.Push(color);
            return color.has_value();
        }
        if (const auto value = ValueAfter(tag, "size=")) {
            const auto size = ParseSize(*value, _baseSize);
            if (size) _sizes.Push(*size);
            return size.has_value();
        }
        auto sprite = ValueAfter(tag, "sprite=");
        if (!sprite) sprite = ValueAfter(tag, "sprite name=");
        // An empty name adds no run, yet the tag counts as read and disappears.
        if (sprite) Add(*sprite, true);
        return sprite.has_value();
    }

    float _baseSize;
    TagStack<float> _sizes;
    TagStack<std::optional<Color>> _colors{std::nullopt};
    TagStack<bool> _bold{false};
    std::vector<TextRun>& _runs;
};

}  // namespace

void ParseMarkup(std::string_view text, float baseSize, std::vector<TextRun>& runs) {
    runs.clear();
    MarkupReader(baseSize, runs).Read(text);
}

std::string EscapeMarkup(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        escaped += c;
        // "a<b>" becomes "a<lt>b>". The '>' needs no escape, because without a '<' before it
        // nothing is read as a tag.
        if (c == '<') escaped.append(EscapedBracket).append(">");
    }
    return escaped;
}

}  // namespace velkor
