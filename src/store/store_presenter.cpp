/*
 * Opens the game's store page through the URL opener service, with both the address and the choice
 * of presenter taken from the loaded page data.
 */
#include "store/store_presenter.h"

#include "foundation/module_data.h"
#include "platform/system/url_opener.h"

namespace velkor {

bool AndroidStorePresenter::Present() {
    return Service<UrlOpener>().Open("market://details?id=" + ModuleData::Load<StorePageData>().packageId);
}

bool IosStorePresenter::Present() {
    const auto& page = ModuleData::Load<StorePageData>();
    // Nothing is put between the two parts, so appLink must already end with any separator that
    // the address needs.
    return Service<UrlOpener>().Open(page.appLink + page.appId);
}

bool DesktopStorePresenter::Present() {
    // A build without a page of its own opens nothing rather than an address that leads nowhere.
    const std::string& link = ModuleData::Load<StorePageData>().appLink;
    return !link.empty() && Service<UrlOpener>().Open(link);
}

// The match is exact and case-sensitive: "Android" with a capital gets the null presenter, whose
// Present returns false.
std::unique_ptr<IStorePresenter> StorePresenterFactory::CreateStorePresenter() {
    const std::string& platform = ModuleData::Load<StorePageData>().platform;
    if (platform == "android") return std::make_unique<AndroidStorePresenter>();
    if (platform == "ios") return std::make_unique<IosStorePresenter>();
    if (platform == "linux") return std::make_unique<DesktopStorePresenter>();
    return std::make_unique<NullStorePresenter>();
}

}  // namespace velkor
