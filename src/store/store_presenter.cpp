#include "store/store_presenter.h"

#include "foundation/module_data.h"
#include "platform/system/url_opener.h"

namespace velkor {

bool AndroidStorePresenter::Present() {
    return Service<UrlOpener>().Open("market://details?id=" + ModuleData::Load<StorePageData>().packageId);
}

bool IosStorePresenter::Present() {
    const auto& page = ModuleData::Load<StorePageData>();
    return Service<UrlOpener>().Open(page.appLink + page.appId);
}

bool DesktopStorePresenter::Present() {
    return Service<UrlOpener>().Open(ModuleData::Load<StorePageData>().appLink);
}

std::unique_ptr<IStorePresenter> StorePresenterFactory::CreateStorePresenter() {
    const std::string& platform = ModuleData::Load<StorePageData>().platform;
    if (platform == "android") return std::make_unique<AndroidStorePresenter>();
    if (platform == "ios") return std::make_unique<IosStorePresenter>();
    if (platform == "linux") return std::make_unique<DesktopStorePresenter>();
    return std::make_unique<NullStorePresenter>();
}

}  // namespace velkor
