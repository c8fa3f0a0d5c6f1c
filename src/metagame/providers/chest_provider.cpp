/*
 * Sends the chest actions over the request queue. A slot is named by its index, a pending chest by
 * its item id, and the daily and free chests by their route alone. Starting a slot's unlocking
 * yields no contents and returns just an error; the calls that open a chest return the older
 * reward reply.
 */
#include "metagame/providers/chest_provider.h"

namespace velkor {

Task<RequestError> ChestProvider::StartUnlockingChestSlot(int slotIndex) {
    return Handler().Request(StartUnlockingChestSlotRoute, Json::Object({{"Slot", ToJson(slotIndex)}}));
}

// Sends the caller's own figure for the price along with the slot; nothing is worked out or
// checked here.
Task<Reply<legacy::OpenChestResponse>> ChestProvider::UnlockChestSlot(int slotIndex, int localCost) {
    return Handler().Request<legacy::OpenChestResponse>(
        UnlockChestSlotRoute, Json::Object({{"Slot", ToJson(slotIndex)}, {"Gems", ToJson(localCost)}}));
}

Task<Reply<legacy::OpenChestResponse>> ChestProvider::OpenChestSlot(int slotIndex) {
    return Handler().Request<legacy::OpenChestResponse>(OpenChestSlotRoute,
                                                        Json::Object({{"Slot", ToJson(slotIndex)}}));
}

// Of the whole pending chest, the item id is all that is sent.
Task<Reply<legacy::OpenChestResponse>> ChestProvider::OpenPendingChest(
    const legacy::PendingChests::PendingChest& pending) {
    return Handler().Request<legacy::OpenChestResponse>(OpenPendingChestRoute,
                                                        Json::Object({{"ChestId", ToJson(pending.itemId)}}));
}

Task<Reply<legacy::OpenChestResponse>> ChestProvider::OpenDailyChest() {
    return Handler().Request<legacy::OpenChestResponse>(OpenDailyChestRoute, Json::Object());
}

Task<Reply<legacy::OpenChestResponse>> ChestProvider::OpenFreeChest() {
    return Handler().Request<legacy::OpenChestResponse>(OpenFreeChestRoute, Json::Object());
}

}  // namespace velkor
