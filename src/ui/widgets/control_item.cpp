/*
 * Fills, lays out and recolours one card that stands for a control scheme. A click on the card
 * only raises an event with the stored type; the look changes when SetSelected is called from
 * outside.
 */
#include "ui/widgets/control_item.h"

#include "foundation/text/localizer.h"

namespace velkor {

using namespace theme;

// Must run before a click can report a real scheme, since the type stored here is what Select
// sends.
void ControlItem::Setup(const ControlDescription& info) {
    _type = info.type;
    title->SetText(LocalizedText(info.nameKey));
    description->SetText(LocalizedText(info.descriptionKey));
    thumb->SetSprite(info.thumbTemplate);
}

void ControlItem::SetSelected(bool selected) {
    background->SetColor(selected ? Colors::Accent : Colors::Raised);
    title->SetColor(selected ? Colors::Ink : Colors::Text);
    description->SetColor(selected ? Colors::Ink : Colors::Muted);
    mark->SetColor(selected ? Colors::Ink : Colors::Muted);
    mark->SetSprite(selected ? "glyph/check_circle" : "glyph/radio_button_unchecked");
}

// The tree starts with the unselected ground and glyph, so a new card needs no SetSelected call to
// look unselected.
void BuildControlItem(ControlItem& item) {
    Compose(
        item,
        Row(Gap::Medium, Layers(Artwork("", {160, 90}).Into(item.thumb)).Background(Colors::Ink, Gap::Tiny),
            Column(Gap::Tiny, Heading().Into(item.title), Caption().Into(item.description)).Width(0).Grow(),
            Icon("glyph/radio_button_unchecked", 56).Into(item.mark))
            .Padding({Gap::Small, Gap::Large, Gap::Small, Gap::Small})
            .Background(Colors::Raised)
            .Into(item.background)
            .OnClick(item, &ControlItem::Select));
}

}  // namespace velkor
