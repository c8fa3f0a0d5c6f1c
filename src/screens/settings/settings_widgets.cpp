/*
 * Builds and drives the toggles of the settings rows. A toggle owns two faces and shows one of
 * them, and a row spawns a toggle per level and passes presses on by index. A press changes
 * nothing here: the owner of the setting reacts to the event and calls back with `Set` or
 * `ShowChoice`.
 */
#include "screens/settings/settings_widgets.h"

#include "engine/scene/world.h"
#include "foundation/text/localizer.h"
#include "platform/system/url_opener.h"

namespace velkor {
namespace {

using namespace theme;

Node ChoiceFace(Color box, Color text) {
    return Plate(Gap::None, Heading().FontSize(TextSize::Body).Tint(text)).Centered().Tint(box);
}

// Both faces are stacked in the same place and carry the same text, so switching them looks like a
// change of colour.
void BuildChoiceToggle(ToggleItem& item) {
    Compose(item, Layers(ChoiceFace(Colors::Accent, Colors::Ink).Into(item.on),
                         ChoiceFace(Colors::Raised, Colors::Muted).Into(item.off))
                      .Size(0, TouchSize)
                      .Grow()
                      .OnClick(item.EventToggle)
                      .Configure<Button>(
                          [&item](Button& button) { button.target = item.off->GetComponent<Graphic>(); }));
}

}  // namespace

void ToggleItem::Setup(const ToggleItemModel& model) {
    Owner().SetName(model.nameKey);
    Set(model.enabled);
    // `Set` has just hidden one face, so a search of active labels alone would leave that face
    // without its text.
    for (Label* title : Owner().GetComponentsInChildren<Label>(Inactive::Include))
        title->SetText(LocalizedText(model.nameKey));
}

void ToggleItem::Set(bool enabled) {
    on->SetActive(enabled);
    off->SetActive(!enabled);
}

void MultipleToggleItem::Setup(const MultipleToggleItemModel& model) {
    Owner().SetName(model.nameKey);
    title->SetText(LocalizedText(model.nameKey));
    CreateItems(model);
}

void MultipleToggleItem::ShowChoice(const MultipleToggleItemModel& model) {
    if (_items.empty()) return CreateItems(model);
    // The shorter list sets the bound, so a model with more or fewer levels than the row has
    // toggles stays in range.
    for (size_t i = 0; i < std::min(_items.size(), model.items.size()); ++i)
        _items[i]->Set(model.items[i].enabled);
}

void MultipleToggleItem::CreateItems(const MultipleToggleItemModel& model) {
    if (!_items.empty()) return;
    for (int i = 0; i < std::ssize(model.items); ++i) {
        ToggleItem& item = Spawn(*content, BuildChoiceToggle);
        // `i` is captured by value, because the loop variable is gone by the time of a press.
        item.EventToggle.Connect([this, i] { OnTogglePressed(i); });
        item.Setup(model.items[i]);
        _items.emplace_back(item);
    }
}

void BuildSwitchToggle(ToggleItem& item) {
    Compose(item, Row(Gap::None, SwitchFace(true).Into(item.on), SwitchFace(false).Into(item.off))
                      .Height(TouchSize)
                      .OnClick(item.EventToggle));
}

void BuildMultipleToggleItem(MultipleToggleItem& item) {
    Compose(item,
            Row(Gap::Medium, Body().Grow().Into(item.title), Row(Gap::None).Width(720).Into(item.content)));
}

Node LinkButton(std::string key, std::string icon, std::string url) {
    // The link moves into the closure, which outlives this call.
    return SecondaryButton(std::move(key), std::move(icon)).OnClick([url = std::move(url)] {
        Service<UrlOpener>().Open(url);
    });
}

}  // namespace velkor
