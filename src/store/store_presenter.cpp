#include "store/store_presenter.h"

#include "foundation/module_data.h"
#include "platform/system/url_opener.h"

namespace velkor {

void AndroidStorePresenter::Present() {
    Service<UrlOpener>().Open("market://details?id=" + ModuleData::Load<StorePageData>().packageId);
}

void IosStorePresenter::Present() {
    const auto& page = ModuleData::Load<StorePageData>();
    Service<UrlOpener>().Open(page.appLink + page.appId);
}

std::unique_ptr<IStorePresenter> StorePresenterFactory::CreateStorePresenter() {
    const std::string& platform = ModuleData::Load<StorePageData>().platform;
    if (platform == "android") return std::make_unique<AndroidStorePresenter>();
    if (platform == "ios") return std::make_unique<IosStorePresenter>();
    return std::make_unique<NullStorePresenter>();
}

}  // namespace velkor
