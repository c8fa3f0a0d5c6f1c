#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "store/store.h"

/// Exercises the order engine outside the game: `velkor-sandbox store`.
namespace velkor::store_check {

/// Orders a pack that is delivered at once and one that takes time, and logs "Done" after each.
class StoreTest final : public Component {
public:
    void OnStart() override;
    void OnUpdate() override { _store->UpdateOrders(); }

private:
    Task<> TestPackPurchase();
    Task<> TestTimePackPurchase();
    std::shared_ptr<Store> OpenStore();

    std::shared_ptr<Store> _store;
};

}  // namespace velkor::store_check
