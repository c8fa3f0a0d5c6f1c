#pragma once

#include <memory>
#include <string>
#include <vector>

namespace velkor {

class IViewLoader;

/// Keeps the main menu screens ready while the player is in the menu, and none of them during a race.
class ViewCacher {
public:
    explicit ViewCacher(std::shared_ptr<IViewLoader> viewLoader) : _viewLoader(std::move(viewLoader)) {}

    /// The templates of the menu's main screens, one of each, in the order they are made.
    static std::vector<std::string> MenuViews();

    /// Views in use meanwhile are no longer pooled, and go when their controllers let them go.
    void CacheMenuViews();
    void CacheHudViews();

private:
    std::shared_ptr<IViewLoader> _viewLoader;
};

}  // namespace velkor
