#include "screens/game/view_cacher.h"

#include "progression/trophy_road/trophy_road_view.h"
#include "screens/garage/quick_selection_view.h"
#include "screens/home/bottom_bar_view.h"
#include "screens/home/home_view.h"
#include "screens/home/top_bar_view.h"
#include "screens/matchmaking/matchmaking_view.h"
#include "screens/store/store_view.h"
#include "ui/framework/view_loader.h"

namespace velkor {

std::vector<std::string> ViewCacher::MenuViews() {
    // Each family of screens puts its views in their place, as `std::string(ShortTypeName<HomeView>())`:
    // HomeView, ModuleSelectorView, ModuleUpgradeView, TopBarView, BottomBarView, CarSelectionView,
    // MatchmakingView, StoreView, QuickSelectionView, CarLevelUpView, TrophyRoadView.
    return {
        std::string(ShortTypeName<HomeView>()),           std::string(ShortTypeName<TopBarView>()),
        std::string(ShortTypeName<BottomBarView>()),      std::string(ShortTypeName<MatchmakingView>()),
        std::string(ShortTypeName<QuickSelectionView>()), std::string(ShortTypeName<StoreView>()),
        std::string(ShortTypeName<TrophyRoadView>()),
    };
}

void ViewCacher::CacheMenuViews() {
    _viewLoader->ClearCache();
    for (const std::string& name : MenuViews()) _viewLoader->CacheView(name, 1);
}

void ViewCacher::CacheHudViews() {
    _viewLoader->ClearCache();
}

}  // namespace velkor
