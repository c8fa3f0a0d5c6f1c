#pragma once

#include "ui/theme/theme.h"

namespace velkor {

struct ToggleItemModel {
    std::string nameKey;
    bool enabled = false;
};

struct MultipleToggleItemModel {
    std::string nameKey;
    std::vector<ToggleItemModel> items;
};

/// Shows one of two faces. A press only reports; whoever owns the setting turns it.
class ToggleItem final : public UIComponent {
public:
    void Setup(const ToggleItemModel& model);
    void Set(bool enabled);

    Event<> EventToggle;

    Ref<SceneObject> on, off;
};

/// A titled row of choices.
class MultipleToggleItem final : public UIComponent {
public:
    void Setup(const MultipleToggleItemModel& model);
    void ShowChoice(const MultipleToggleItemModel& model);

    Event<int> OnTogglePressed;

    Ref<Label> title;
    Ref<UIRect> content;

private:
    /// Once: the levels are the same for as long as the row lives.
    void CreateItems(const MultipleToggleItemModel& model);

    std::vector<Ref<ToggleItem>> _items;
};

void BuildSwitchToggle(ToggleItem& item);
void BuildMultipleToggleItem(MultipleToggleItem& item);

/// Opens a web page.
theme::Node LinkButton(std::string key, std::string icon, std::string url);

}  // namespace velkor
