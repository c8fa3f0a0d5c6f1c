/*
 * Hands out free views from a pool that `CacheView` fills ahead, and instantiates a template when
 * none fits. `Unload` tells the two kinds apart by looking the view up in the pool: a listed one
 * becomes free again, any other is destroyed.
 */
#include "ui/framework/view_loader.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/scene/templates.h"
#include "engine/scene/world.h"

namespace velkor {

IView& ResourcePoolViewLoader::Load(std::string_view viewName, UIRect* root) {
    for (ViewInstance& instance : _viewPool) {
        if (instance.inUse || instance.viewName != viewName || !instance.view) continue;
        instance.inUse = true;
        return *instance.view;
    }
    return Instantiate(viewName, root);
}

IView& ResourcePoolViewLoader::Instantiate(std::string_view viewName, UIRect* root) const {
    UIRect& parent = root ? *root : _root ? *_root : Service<Canvas>().Root();
    IView& view = Service<Templates>().Instantiate<IView>(viewName, &parent.Owner());
    // Hidden until its controller presents it.
    view.SetVisible(false);
    return view;
}

void ResourcePoolViewLoader::Unload(IView& view) {
    const auto pooled =
        std::ranges::find_if(_viewPool, [&](const ViewInstance& entry) { return entry.view == &view; });
    if (pooled == _viewPool.end()) return view.Owner().Destroy();
    pooled->inUse = false;
}

void ResourcePoolViewLoader::CacheView(std::string_view viewName, int instances) {
    for (int i = 0; i < instances; ++i)
        _viewPool.push_back({Instantiate(viewName, nullptr), std::string(viewName)});
}

void ResourcePoolViewLoader::ClearCache() {
    // The pool is emptied at once, but views in use are spared: `Unload` later finds no entry for
    // them and destroys them.
    for (const ViewInstance& instance : std::exchange(_viewPool, {})) {
        if (!instance.inUse && instance.view) instance.view->Owner().Destroy();
    }
}

}  // namespace velkor
