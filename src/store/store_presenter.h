#pragma once

#include <memory>
#include <string>

namespace velkor {

/// Where the game's page is in each kind of application store.
struct StorePageData {
    std::string platform;   ///< "android", "ios", or anything else for no page
    std::string packageId;  ///< on Android
    std::string appId;      ///< on iOS, where it follows `appLink`
    std::string appLink;

    void Fields(auto& field) {
        field("platform", platform);
        field("packageId", packageId);
        field("appId", appId);
        field("appLink", appLink);
    }
};

/// Opens the page on which the player can update the game.
class IStorePresenter {
public:
    virtual ~IStorePresenter() = default;
    virtual void Present() = 0;
};

class AndroidStorePresenter final : public IStorePresenter {
public:
    void Present() override;
};

class IosStorePresenter final : public IStorePresenter {
public:
    void Present() override;
};

class NullStorePresenter final : public IStorePresenter {
public:
    void Present() override {}
};

namespace StorePresenterFactory {

std::unique_ptr<IStorePresenter> CreateStorePresenter();

}  // namespace StorePresenterFactory
}  // namespace velkor
