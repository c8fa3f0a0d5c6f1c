#pragma once

#include <string>
#include <vector>

#include "data/progression/profile_badges.h"
#include "screens/game/game_context.h"
#include "ui/framework/view.h"
#include "ui/framework/view_controller_base.h"
#include "ui/theme/theme.h"

namespace velkor {

/// What a flag's label says: its country code, or for the flag of no country, the one that a player gets
/// where the device names no region, a word, since its code is no country's.
std::string FlagLabel(const FlagData& flag);

struct FlagSelectionPopUpModel {
    const AssetList<FlagData>* Flags = nullptr;
    UniqueId SelectedFlag;
};

/// A continent's tab.
class ContinentTabItem final : public UIComponent {
public:
    void Setup(velkor::Continent continent, const std::string& title);
    void SetState(bool active);
    void Clicked() { OnTabSelected(_continent); }
    velkor::Continent Continent() const { return _continent; }

    Event<velkor::Continent> OnTabSelected;
    Ref<Button> button;

private:
    velkor::Continent _continent = velkor::Continent::Europe;
};

/// A flag to pick, its side bar lit when it is the player's.
class FlagItem final : public UIComponent {
public:
    void Setup(const FlagData& flag, bool selected);
    void Selected() { OnSelected(Id); }

    Event<UniqueId> OnSelected;
    Ref<Label> code;
    Ref<Picture> flag;
    Ref<Graphic> sideBar;
    Color selectedColor = theme::Colors::Accent;
    UniqueId Id;
};

/// Flags by continent, the player's own marked.
class FlagSelectionPopUpView final : public AView<FlagSelectionPopUpModel> {
public:
    struct ContinentInfo {
        velkor::Continent Continent;
        std::string LocalizationKey;
    };

    void Setup(const FlagSelectionPopUpModel& model) override;
    void Closed() { OnClosed(); }
    void ShowContinent(Continent continent);

    Event<> OnContinentSelected;
    Event<UniqueId> OnFlagSelected;
    Event<> OnClosed;

    Ref<UIRect> tabsContent, flagsContent;
    std::vector<ContinentInfo> continents;

    const std::vector<Ref<FlagItem>>& FlagItems() const { return _flagItems; }
    const std::vector<Ref<ContinentTabItem>>& TabItems() const { return _tabItems; }

private:
    FlagSelectionPopUpModel _model;
    std::vector<Ref<ContinentTabItem>> _tabItems;
    std::vector<Ref<FlagItem>> _flagItems;
    Subscriptions _tabSubscriptions;
    Subscriptions _itemSubscriptions;  ///< of the flags shown
};

void BuildFlagSelectionPopUpView(FlagSelectionPopUpView& view);

class IFlagSelectionPopUpController {
public:
    virtual ~IFlagSelectionPopUpController() = default;
    virtual void Setup(GameContext& gameContext) = 0;
};

/// Picks the flag beside the player's name, and tells the server.
class FlagSelectionPopUpController final : public AViewController<FlagSelectionPopUpView>,
                                           public IFlagSelectionPopUpController {
public:
    FlagSelectionPopUpController(GameContext& gameContext, UIContext& uiContext);

    void Setup(GameContext& gameContext) override;

private:
    void RegisterViewEvents() override;
    void OnFlagSelected(UniqueId id);

    GameContext& _gameContext;
};

}  // namespace velkor
