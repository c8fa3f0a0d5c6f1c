#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/core/routine.h"
#include "screens/store/store_tiles.h"
#include "ui/framework/view.h"

namespace velkor {

class GridLayout;
class ScrollView;

/// A section's header: its title, and for the daily deals the count-down to their renewal. Once that time
/// has passed it asks for a refresh, then waits 2 s, 4 s, 8 s and so on before it may ask again.
class StoreDivisor final : public UIComponent {
public:
    static constexpr const char* refreshInKey = "store.refresh_in";

    void Setup(const std::string& sectionName, std::optional<DateTime> refreshTime);
    void SetNewRefreshAtTime(std::optional<DateTime> refreshTime);
    void ResetRefresh();
    /// Widens the section's `columns` of tiles of `cell` to at least the width of its header, so that a
    /// count-down longer than the tiles leaves no gap beside them.
    void FitTilesToHeader(Vector2 cell, int columns);
    const std::optional<DateTime>& RefreshAt() const { return _refreshAt; }

    Event<> OnNeedsRefresh;

    Ref<Label> _title, _refreshIn;
    Ref<SceneObject> refreshGroup;  ///< the count-down with its icon
    Ref<UIRect> tiles;              ///< where the section's tiles go
    Ref<GridLayout> grid;

private:
    void OnUpdate() override;
    Routine WaitAndAllowRefresh(float seconds);

    std::optional<DateTime> _refreshAt;
    std::string _localizedRefresh;
    int64_t _shownSeconds = -1;  ///< of the count-down, so that its text changes once a second
    bool _needRefreshCalled = false;
    float _refreshTimer = 1.0f;  ///< s; doubled before each wait
    RoutineHandle _backOff;
};

/// The store: sections of tiles side by side in one strip that scrolls across.
class StoreView final : public AView<StoreModel> {
public:
    void Setup(const StoreModel& model) override;
    void Present(bool wasOnScreen) override;

    void Clear();
    void CreateList(const StoreModel& model);
    /// A section of the controller's own; it gives the rectangle that its content goes under.
    UIRect& CreateSection(const std::string& name, bool horizontal, std::optional<DateTime> refreshTime);
    StoreDivisor& InstantiatePackGroup(const std::string& name, bool horizontal,
                                       std::optional<DateTime> refreshTime);
    void InstantiatePacks(StoreDivisor& parent, const std::vector<std::shared_ptr<StoreModel::Pack>>& tiles);

    void OnClick(IStoreItem& tile) { OnClickItem(tile); }
    void OnClickPiggyBankInfo() { OnPiggyBankInfo(); }
    void Back() { OnBack(); }

    /// The content's position, x growing to the left as the strip moves on.
    Vector2 GetCurrentScroll() const;
    void ScrollToInstant(Vector2 position);
    /// Brings a section into view after the layout has settled; the strip only ever moves on, never back.
    void ScrollToSection(const std::string& name);
    void RefreshDailyDeal(UniqueId id, bool soldOut);
    /// Replaces the deals' tiles; a section without deals is hidden.
    void RefreshDailyDeals(const StoreModel::Divisor& section);

    /// Null for a section that is not on screen.
    StoreDivisor* FindSection(const std::string& name) const;
    const std::vector<IDailyDealPackItem*>& DailyDeals() const { return _dailyDeals; }

    Event<IStoreItem&> OnClickItem;
    Event<> OnPiggyBankInfo, OnBack, OnNeedRefresh;

    Ref<ScrollView> scrollView;
    Ref<UIRect> _content;
    /// The tile of each category of pack; a category that it lacks takes the plain one.
    std::map<PackCategory, void (*)(PackItem&)> TemplatePerPackCategory;

private:
    Routine ScrollWhenLaidOut(Ref<StoreDivisor> target);
    template <class Tile, class Model>
    Tile& Place(StoreDivisor& parent, void (*build)(Tile&), const Model& model);

    std::map<std::string, Ref<StoreDivisor>> _sectionsByName;
    std::vector<IDailyDealPackItem*> _dailyDeals;
    Subscriptions _headers;
    RoutineHandle _scrolling;
    Tween _scrollTween;
};

void BuildStoreView(StoreView& view);
void BuildStoreDivisor(StoreDivisor& divisor);
void BuildChestStoreDivisor(StoreDivisor& divisor);

}  // namespace velkor
