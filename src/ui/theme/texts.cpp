/*
 * Makes every kind of text from one recipe, `Styled`, which adds the label with its colour and
 * smallest scale. The functions below it choose the style, and some add steps that override the
 * recipe.
 */
#include "ui/localization/localized_labels.h"
#include "ui/theme/theme.h"

namespace velkor::theme {
namespace {

constexpr float SmallestTextScale = 0.6f;

Node Styled(std::string key, TextStyle style, Color color = Colors::Text) {
    // Copies the key, since it is moved into the localized text further down.
    Node node(key.empty() ? "Label" : key);
    node.With<Label>(style).Tint(color).Configure<Label>(
        [](Label& label) { label.SetSmallestScale(SmallestTextScale); });
    if (!key.empty()) node.With<LocalizedTextPro>(std::move(key));
    return node;
}

TextStyle Display(float size) {
    return {.typeface = Typeface::Display, .size = size, .upperCase = true};
}

}  // namespace

Node Hero(std::string key) {
    return Styled(std::move(key), Display(TextSize::Hero));
}

Node Title(std::string key) {
    return Styled(std::move(key), Display(TextSize::Title));
}

Node Heading(std::string key) {
    return Styled(std::move(key), Display(TextSize::Heading));
}

Node Digits(float size) {
    return Styled({}, {.typeface = Typeface::Display, .size = size, .equalDigits = true});
}

Node Body(std::string key) {
    return Styled(std::move(key), {.size = TextSize::Body}).Wrapping();
}

Node Caption(std::string key) {
    return Styled(std::move(key), {.size = TextSize::Caption}, Colors::Muted).Wrapping();
}

// Its own step runs after the one in `Styled`, so 0.8 replaces 0.6: a name of size 28 shrinks to
// 22.4 at the least.
Node PlayerName(float size) {
    return Styled({}, {.size = size, .literal = true}).Configure<Label>([](Label& label) {
        label.SetSmallestScale(0.8f);
    });
}

}  // namespace velkor::theme
