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
};

}  // namespace velkor
