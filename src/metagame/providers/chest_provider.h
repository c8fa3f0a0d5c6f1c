/*
 * Declares the requests for chests in slots, pending chests and the daily and free ones. Opening
 * calls share one legacy reply type, so a single path can handle their rewards.
 */
#pragma once

#include <string>

#include "metagame/legacy/pending_chests.h"
#include "metagame/legacy/rewards.h"
#include "metagame/providers/provider.h"

namespace velkor {

/// Chest slots, which answer in the older reward model.
class ChestProvider : public AProvider {
public:
    using AProvider::AProvider;

    // Starts the wait on a slot; the chest is opened later by one of the next two calls.
    Task<RequestError> StartUnlockingChestSlot(int slotIndex);
    // Opens the slot early for gems, over a different route from OpenChestSlot, which sends no
    // price.
    Task<Reply<legacy::OpenChestResponse>> UnlockChestSlot(int slotIndex, int localCost);
    Task<Reply<legacy::OpenChestResponse>> OpenChestSlot(int slotIndex);
    Task<Reply<legacy::OpenChestResponse>> OpenPendingChest(
        const legacy::PendingChests::PendingChest& pending);
    Task<Reply<legacy::OpenChestResponse>> OpenDailyChest();
    Task<Reply<legacy::OpenChestResponse>> OpenFreeChest();

private:
    // These names must match the server's routes exactly, since they are sent as they stand.
    static constexpr const char* StartUnlockingChestSlotRoute = "metagame.chestHandler.startUnlocking";
    static constexpr const char* UnlockChestSlotRoute = "metagame.chestHandler.openEarly";
    static constexpr const char* OpenChestSlotRoute = "metagame.chestHandler.open";
    static constexpr const char* OpenPendingChestRoute = "metagame.chestHandler.openPending";
    static constexpr const char* OpenDailyChestRoute = "metagame.chestHandler.openDaily";
    static constexpr const char* OpenFreeChestRoute = "metagame.chestHandler.openFree";
};

}  // namespace velkor
