#pragma once

#include <memory>

#include "ui/framework/view_loader.h"

namespace velkor {

/// Keeps the main menu screens ready while the player is in the menu, and none of them during a race.
class ViewCacher {
public:
    ViewCacher(std::shared_ptr<IViewLoader> viewLoader, std::vector<std::string> menuViews)
        : _viewLoader(std::move(viewLoader)), _menuViews(std::move(menuViews)) {}

    void CacheMenuViews() {
        _viewLoader->ClearCache();
        for (const std::string& name : _menuViews) _viewLoader->CacheView(name, 1);
    }

    void CacheHudViews() { _viewLoader->ClearCache(); }

private:
    std::shared_ptr<IViewLoader> _viewLoader;
    std::vector<std::string> _menuViews;
};

}  // namespace velkor
