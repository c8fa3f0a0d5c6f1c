/*
 * Edits a line held as code points, with a caret and an anchor that index into it and enclose the
 * selection. While the field is focused, OnUpdate moves the caret, applies edits, lays out the
 * parts and only then raises its events, so handlers find the finished text. ReplaceSelection is
 * the one place that changes the characters, and so the one place that filters and limits them.
 */
#include "engine/canvas/controls/text_field.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/core/text.h"
#include "engine/input/clipboard.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

constexpr double BlinkPeriod = 1.0;  // s

bool IsControlCharacter(char32_t c) {
    return c < U' ' || (c >= 0x7F && c < 0xA0);
}

}  // namespace

void TextField::SetParts(Parts parts) {
    _parts = std::move(parts);
    Show();
}

std::string TextField::GetText() const {
    return Text::EncodeUtf8(_characters);
}

void TextField::SetText(std::string_view text) {
    const std::u32string before = _characters;
    SetTextWithoutNotify(text);
    // Compared after filtering and limiting, so a text that ends up the same raises nothing.
    if (_characters != before) TextChanged.Raise(GetText());
}

void TextField::SetTextWithoutNotify(std::string_view text) {
    if (text == GetText()) return;
    // Selects everything, so that the new text replaces the old by the same path as typing and
    // obeys the same limit.
    _anchor = 0;
    _caret = _characters.size();
    ReplaceSelection(text);
    Show();
}

void TextField::Focus() {
    _anchor = 0;
    MoveCaret(_characters.size(), true);
    // A field that is already focused only selects its text again; it must not subscribe or report
    // the focus twice.
    if (std::exchange(_focused, true)) return;
    _pressedElsewhere = Service<Canvas>().Pressed.Subscribe([this](UIRect* hit) {
        if (!hit || !hit->Owner().IsWithin(Owner())) Unfocus();
    });
    FocusChanged.Raise(true);
}

void TextField::Unfocus() {
    if (!std::exchange(_focused, false)) return;
    _pressedElsewhere.Reset();
    // OnUpdate does nothing without focus, so the caret and the selection have to be hidden here.
    Show();
    FocusChanged.Raise(false);
}

void TextField::OnPointerDown(const PointerEvent& event) {
    if (!IsInteractable()) return;
    Focus();
    // Focus has just selected the whole text; this collapses the selection to the touched place,
    // from which OnDrag extends it.
    MoveCaret(CaretAt(event.position), false);
}

void TextField::OnDrag(const PointerEvent& event) {
    MoveCaret(CaretAt(event.position), true);
}

void TextField::OnUpdate() {
    if (!_focused) return;
    const Input& input = Service<Input>();
    // One snapshot covers all edits of the frame, so they raise TextChanged once at most.
    const std::u32string before = _characters;
    Navigate(input);
    Edit(input);
    Show();
    if (_characters != before) TextChanged.Raise(GetText());
    if (input.WasPressed(Key::Enter)) Submitted.Raise(GetText());
    if (input.WasPressed(Key::Escape)) Unfocus();
}

void TextField::Navigate(const Input& input) {
    const bool selecting = input.IsHeld(Key::Shift);
    // With characters 2 to 5 selected, Left goes to 2 and Right to 5 instead of stepping on from
    // the caret.
    const bool collapses = !selecting && _caret != _anchor;
    if (input.WasTyped(Key::Left))
        MoveCaret(collapses ? std::min(_caret, _anchor) : _caret - (_caret > 0), selecting);
    if (input.WasTyped(Key::Right)) MoveCaret(collapses ? std::max(_caret, _anchor) : _caret + 1, selecting);
    if (input.WasTyped(Key::Home)) MoveCaret(0, selecting);
    if (input.WasTyped(Key::End)) MoveCaret(_characters.size(), selecting);
    if (input.IsHeld(Key::Control) && input.WasTyped(Key::A)) Focus();
}

void TextField::Edit(const Input& input) {
    if (!input.TypedText().empty()) ReplaceSelection(input.TypedText());
    if (input.WasTyped(Key::Backspace) || input.WasTyped(Key::Delete)) {
        // With nothing selected, the selection is first stretched over the neighbouring character.
        // At the end of the text in that direction it stays empty, and nothing is erased.
        if (_caret == _anchor)
            MoveCaret(input.WasTyped(Key::Delete) ? _caret + 1 : _caret - (_caret > 0), true);
        ReplaceSelection({});
    }
    if (!input.IsHeld(Key::Control)) return;
    auto& clipboard = Service<Clipboard>();
    const bool cuts = input.WasTyped(Key::X);
    // The copy has to come before the cut erases the selection. With nothing selected the
    // clipboard keeps what it holds.
    if ((cuts || input.WasTyped(Key::C)) && _caret != _anchor) clipboard.SetText(SelectedText());
    if (cuts) ReplaceSelection({});
    if (input.WasTyped(Key::V)) ReplaceSelection(clipboard.Text());
}

void TextField::MoveCaret(size_t to, bool selecting) {
    _caret = std::min(to, _characters.size());
    if (!selecting) _anchor = _caret;
    // Restarts the blink, so the caret is visible right after it moves.
    _blinkStart = Time::RealNow();
}

void TextField::ReplaceSelection(std::string_view text) {
    const size_t begin = std::min(_caret, _anchor);
    _characters.erase(begin, std::max(_caret, _anchor) - begin);
    std::u32string inserted = Text::DecodeUtf8(text);
    // Line breaks and tabs are dropped too, which keeps pasted text on one line: "a", a line break
    // and "b" become "ab".
    std::erase_if(inserted, IsControlCharacter);
    // Counted after the selection is erased, so replaced characters make room. With a limit of 256
    // and 250 characters left, a paste of 10 keeps its first 6. The inner minimum stops the
    // unsigned difference from wrapping when the limit has been lowered below the text's length.
    inserted.resize(std::min(inserted.size(), characterLimit - std::min(characterLimit, _characters.size())));
    _characters.insert(begin, inserted);
    MoveCaret(begin + inserted.size(), false);
}

std::string TextField::SelectedText() const {
    const size_t begin = std::min(_caret, _anchor);
    return Text::EncodeUtf8(_characters.substr(begin, std::max(_caret, _anchor) - begin));
}

float TextField::OffsetOf(size_t caret) const {
    // The label measures by bytes of UTF-8, so the caret is converted: after one "é" it is 1 here
    // and 2 there.
    return _parts.label->OffsetOfByte(
        Text::EncodeUtf8(std::u32string_view(_characters).substr(0, caret)).size());
}

size_t TextField::CaretAt(Vector2 screenPoint) const {
    const float x = _parts.label->GetRect().WorldToLocal(screenPoint).x;
    // Each character is split at its middle: for one that spans 10 to 20, a pointer at 14 puts the
    // caret before it and one at 16 after it. Points beyond either end give the first or last
    // place.
    size_t caret = 0;
    while (caret < _characters.size() && (OffsetOf(caret) + OffsetOf(caret + 1)) * 0.5f < x) ++caret;
    return caret;
}

void TextField::Show() {
    if (!_parts.label) return;
    // The offsets below are measured on the label, so it must have the current text first.
    _parts.label->SetLiteralText(GetText());
    const float caret = OffsetOf(_caret);
    const float anchor = OffsetOf(_anchor);
    const float room = std::max(0.0f, _parts.caret->ParentRect()->Width() - _parts.caret->Width());
    const float hidden = std::max(0.0f, _parts.label->PreferredWidth() - room);
    // Scrolls just enough to keep the caret in view: with room for 100, a caret at 130 and no
    // scroll so far, it becomes 30. The limit of the hidden width closes the gap that deleting
    // would leave on the right. Without focus the beginning is shown.
    _scroll = _focused ? std::min(Clamp(_scroll, caret - room, caret), hidden) : 0.0f;

    _parts.label->GetRect().SetPosition({-_scroll, 0.0f});
    _parts.caret->SetPosition({caret - _scroll, 0.0f});
    _parts.caret->Owner().SetActive(_focused &&
                                    std::fmod(Time::RealNow() - _blinkStart, BlinkPeriod) < BlinkPeriod / 2);
    _parts.selection->SetPosition({std::min(caret, anchor) - _scroll, 0.0f});
    _parts.selection->SetWidth(_focused ? std::abs(caret - anchor) : 0.0f);
    if (_parts.placeholder) _parts.placeholder->Owner().SetActive(_characters.empty());
}

}  // namespace velkor
