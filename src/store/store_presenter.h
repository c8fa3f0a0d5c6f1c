#pragma once

#include <memory>
#include <string>

namespace velkor {

/// Where the game's page is in each kind of application store.
struct StorePageData {
    std::string platform;   ///< "android", "ios", "linux", or anything else for no page
    std::string packageId;  ///< on Android
    std::string appId;      ///< on iOS, where it follows `appLink`
    std::string appLink;  ///< on iOS, before `appId`; on Linux, the whole address of the game's page, if any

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
    /// False when no page could be opened.
    virtual bool Present() = 0;
};

class AndroidStorePresenter final : public IStorePresenter {
public:
    bool Present() override;
};

class IosStorePresenter final : public IStorePresenter {
public:
    bool Present() override;
};

/// The game's own page, in the desktop's browser; nothing when the build names none.
class DesktopStorePresenter final : public IStorePresenter {
public:
    bool Present() override;
};

class NullStorePresenter final : public IStorePresenter {
public:
    bool Present() override { return false; }
};

namespace StorePresenterFactory {

std::unique_ptr<IStorePresenter> CreateStorePresenter();

}  // namespace StorePresenterFactory
}  // namespace velkor
