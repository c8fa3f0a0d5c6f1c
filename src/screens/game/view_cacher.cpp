/*
 * Chooses which views the loader holds ready. Both entry points clear its cache first, so what was
 * cached for the menu does not stay on when the HUD's turn comes.
 */
#include "screens/game/view_cacher.h"

#include "progression/trophy_road/trophy_road_view.h"
#include "screens/garage/car_level_up_view.h"
#include "screens/garage/car_selection_view.h"
#include "screens/garage/module_selector_view.h"
#include "screens/garage/module_upgrade_view.h"
#include "screens/garage/quick_selection_view.h"
#include "screens/home/bottom_bar_view.h"
#include "screens/home/home_view.h"
#include "screens/home/top_bar_view.h"
#include "screens/matchmaking/matchmaking_view.h"
#include "screens/store/store_view.h"
#include "ui/framework/view_loader.h"

namespace velkor {

// The keys come from the class names, so renaming a view class changes the name that the loader is
// asked for.
std::vector<std::string> ViewCacher::MenuViews() {
    return {
        std::string(ShortTypeName<HomeView>()),           std::string(ShortTypeName<ModuleSelectorView>()),
        std::string(ShortTypeName<ModuleUpgradeView>()),  std::string(ShortTypeName<TopBarView>()),
        std::string(ShortTypeName<BottomBarView>()),      std::string(ShortTypeName<CarSelectionView>()),
        std::string(ShortTypeName<MatchmakingView>()),    std::string(ShortTypeName<StoreView>()),
        std::string(ShortTypeName<QuickSelectionView>()), std::string(ShortTypeName<CarLevelUpView>()),
        std::string(ShortTypeName<TrophyRoadView>()),
    };
}

void ViewCacher::CacheMenuViews() {
    // Cleared first, so that calling this again starts from an empty cache instead of adding to
    // the last one.
    _viewLoader->ClearCache();
    for (const std::string& name : MenuViews()) _viewLoader->CacheView(name, 1);
}

// Only clears: no HUD view is cached ahead.
void ViewCacher::CacheHudViews() {
    _viewLoader->ClearCache();
}

}  // namespace velkor
