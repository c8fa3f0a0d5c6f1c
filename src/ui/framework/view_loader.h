#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/type_name.h"
#include "ui/framework/view.h"

namespace velkor {

/// Makes hidden views from their templates, and takes them back.
class IViewLoader {
public:
    virtual ~IViewLoader() = default;

    /// Without a root, a new view goes under the loader's own. Throws for an unknown template, and
    /// `std::bad_cast` when its view is no `T`.
    template <class T>
    T& LoadView(std::string_view viewName, UIRect* root = nullptr) {
        return dynamic_cast<T&>(Load(viewName, root));
    }

    template <class T>
    T& LoadView(UIRect* root = nullptr) {
        return LoadView<T>(ShortTypeName<T>(), root);
    }

    virtual void Unload(IView& view) = 0;
    virtual void CacheView(std::string_view viewName, int instances) = 0;
    virtual void ClearCache() = 0;

protected:
    virtual IView& Load(std::string_view viewName, UIRect* root) = 0;
};

/// Keeps cached views for reuse; any other is made when loaded and destroyed when unloaded.
class ResourcePoolViewLoader final : public IViewLoader {
public:
    /// Without a root it uses the canvas's.
    explicit ResourcePoolViewLoader(UIRect* root = nullptr) : _root(root) {}

    void Unload(IView& view) override;
    void CacheView(std::string_view viewName, int instances) override;
    void ClearCache() override;

    /// How many views the pool holds, free or in use.
    [[nodiscard]] int PooledViews() const { return static_cast<int>(_viewPool.size()); }

private:
    struct ViewInstance {
        Ref<IView> view;
        std::string viewName;
        bool inUse = false;
    };

    IView& Load(std::string_view viewName, UIRect* root) override;
    IView& Instantiate(std::string_view viewName, UIRect* root) const;

    Ref<UIRect> _root;
    std::vector<ViewInstance> _viewPool;
};

}  // namespace velkor
