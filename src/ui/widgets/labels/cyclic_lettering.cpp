/*
 * Scrolls a row of equal labels to the left and moves each one that has left the rectangle to the
 * back of the row. SetupAnimation must run after the message or the width changes, since both the
 * label count and the spacing come from them.
 */
#include "ui/widgets/labels/cyclic_lettering.h"

#include <cmath>

#include "engine/scene/time.h"
#include "ui/theme/theme.h"

namespace velkor {
namespace {

/// How far in from each end the letters fade, so that none is cut off sharp: some three letters.
constexpr float EdgeFadeWidth = 72.0f;

}  // namespace

void CyclicLettering::SetupAnimation() {
    GetRect().DestroyChildren();
    // The width read below has to be up to date.
    GetRect().RebuildLayout();
    _texts.clear();
    // The first label is both the measure and the first link. It lands at 0 whatever the old
    // width, as the list is empty.
    _messageWidth = AddGraphic().PreferredWidth();
    if (_messageWidth <= 0.0f) return;
    // These come on top of the measured one. A width of 500 and a message of 200 give three more,
    // four in all, so the view stays covered while one is partly out on the left.
    const int copies = std::max(1, static_cast<int>(std::ceil(GetRect().Width() / _messageWidth)));
    for (int i = 0; i < copies; ++i) AddGraphic();
}

Label& CyclicLettering::AddGraphic() {
    Ref<Label> label;
    const Vector2 place{static_cast<float>(_texts.size()) * _messageWidth, 0.0f};
    theme::Heading()
        .FontSize(theme::TextSize::Caption)
        .Showing(_message)
        .At(Anchor::Left, place)
        .Into(label)
        .Into(_texts)
        .Build(GetRect());
    return *label;
}

void CyclicLettering::OnUpdate() {
    if (_messageWidth <= 0.0f) return;
    const float chainLength = _messageWidth * static_cast<float>(_texts.size());
    for (const auto& text : _texts) {
        const float x = text->Position().x - Time::Delta() * scrollSpeedPx;
        // Adding the whole chain length keeps the overshoot, so the spacing stays even: with four
        // labels of 200, -201 becomes 599.
        text->SetPosition({x + _messageWidth < 0.0f ? x + chainLength : x, 0.0f});
    }
}

void BuildCyclicLettering(CyclicLettering& lettering) {
    theme::Compose(lettering, theme::Area().Height(theme::Gap::Margin).Clipped(EdgeFadeWidth));
}

}  // namespace velkor
