#pragma once

#include <string>
#include <string_view>

#include "engine/canvas/controls/pointer_handler.h"
#include "engine/canvas/text/label.h"

namespace velkor {

class Input;

/// One line of text that the player edits, with a selection and the clipboard.
class TextField : public PointerHandler {
public:
    /// The label fits its text and is pinned to the left of a parent that clips it. The caret and the
    /// selection are its siblings, pinned there too.
    struct Parts {
        Ref<Label> label;
        Ref<UIRect> caret;
        Ref<UIRect> selection;
        Ref<UIRect> placeholder;  ///< shown while the text is empty
    };

    void SetParts(Parts parts);

    std::string GetText() const;
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    bool IsFocused() const { return _focused; }
    /// Takes the keyboard and selects the whole text.
    void Focus();
    void Unfocus();

    bool TakesDrag(Vector2) const override { return _focused; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

    Event<const std::string&> TextChanged;
    Event<const std::string&> Submitted;  ///< by the Enter key
    Event<bool> FocusChanged;
    size_t characterLimit = 256;

protected:
    void OnDisable() override { Unfocus(); }
    void OnUpdate() override;

private:
    void Navigate(const Input& input);
    void Edit(const Input& input);
    void MoveCaret(size_t to, bool selecting);
    void ReplaceSelection(std::string_view text);
    std::string SelectedText() const;
    size_t CaretAt(Vector2 screenPoint) const;
    float OffsetOf(size_t caret) const;
    void Show();

    Parts _parts;
    std::u32string _characters;
    size_t _caret = 0;
    size_t _anchor = 0;  ///< the other end of the selection
    float _scroll = 0.0f;
    double _blinkStart = 0.0;
    bool _focused = false;
    Subscription _pressedElsewhere;
};

}  // namespace velkor
