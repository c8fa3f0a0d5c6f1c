#pragma once

#include <string>

#include "metagame/providers/provider.h"

namespace velkor {

/// Tells the server what became of a full piggy bank.
class PiggyBankProvider : public AProvider {
public:
    using AProvider::AProvider;

    Task<RequestError> PurchaseFreeTier();
    Task<RequestError> MissOut();

private:
    static constexpr const char* PurchaseFreeTierRoute = "metagame.piggybankHandler.purchaseFreeTier";
    static constexpr const char* MissOutRoute = "metagame.piggybankHandler.missOut";
};

}  // namespace velkor
