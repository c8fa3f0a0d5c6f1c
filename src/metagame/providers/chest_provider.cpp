#include "metagame/providers/chest_provider.h"

namespace velkor {

Task<RequestError> ChestProvider::StartUnlockingChestSlot(int slotIndex) {
    return Handler().Request("metagame.chestHandler.startUnlocking",
                             Json::Object({{"Slot", ToJson(slotIndex)}}));
}

Task<Reply<legacy::OpenChestResponse>> ChestProvider::UnlockChestSlot(int slotIndex, int localCost) {
    return Handler().Request<legacy::OpenChestResponse>(
        "metagame.chestHandler.openEarly",
        Json::Object({{"Slot", ToJson(slotIndex)}, {"Gems", ToJson(localCost)}}));
}

Task<Reply<legacy::OpenChestResponse>> ChestProvider::OpenChestSlot(int slotIndex) {
    return Handler().Request<legacy::OpenChestResponse>("metagame.chestHandler.open",
                                                        Json::Object({{"Slot", ToJson(slotIndex)}}));
}

Task<Reply<legacy::OpenChestResponse>> ChestProvider::OpenPendingChest(
    const legacy::PendingChests::PendingChest& pending) {
    return Handler().Request<legacy::OpenChestResponse>("metagame.chestHandler.openPending",
                                                        Json::Object({{"ChestId", ToJson(pending.itemId)}}));
}

Task<Reply<legacy::OpenChestResponse>> ChestProvider::OpenDailyChest() {
    return Handler().Request<legacy::OpenChestResponse>("metagame.chestHandler.openDaily", Json::Object());
}

Task<Reply<legacy::OpenChestResponse>> ChestProvider::OpenFreeChest() {
    return Handler().Request<legacy::OpenChestResponse>("metagame.chestHandler.openFree", Json::Object());
}

}  // namespace velkor
