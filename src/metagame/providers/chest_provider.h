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

    Task<RequestError> StartUnlockingChestSlot(int slotIndex);
    Task<Reply<legacy::OpenChestResponse>> UnlockChestSlot(int slotIndex, int localCost);
    Task<Reply<legacy::OpenChestResponse>> OpenChestSlot(int slotIndex);
    Task<Reply<legacy::OpenChestResponse>> OpenPendingChest(
        const legacy::PendingChests::PendingChest& pending);
    Task<Reply<legacy::OpenChestResponse>> OpenDailyChest();
    Task<Reply<legacy::OpenChestResponse>> OpenFreeChest();
};

}  // namespace velkor
