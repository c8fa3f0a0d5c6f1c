#pragma once

#include "metagame/providers/authentication_provider.h"
#include "metagame/providers/cheats_provider.h"
#include "metagame/providers/chest_provider.h"
#include "metagame/providers/ftue_provider.h"
#include "metagame/providers/match_provider.h"
#include "metagame/providers/offer_provider.h"
#include "metagame/providers/piggy_bank_provider.h"
#include "metagame/providers/profile_provider.h"
#include "metagame/providers/ranking_provider.h"
#include "metagame/providers/store_provider.h"

namespace velkor {

/// The request queue and the ten providers of one connection.
struct Providers {
    Providers(const std::shared_ptr<IMetagameClient>& client, std::shared_ptr<const ConfigDatabase> database)
        : handler(std::make_shared<MetagameRequestHandler>(client)),
          match(handler, std::move(database)),
          cheats(handler, client) {}

    std::shared_ptr<IMetagameRequestHandler> handler;
    MatchProvider match;
    CheatsProvider cheats;
    AuthenticationProvider authentication{handler};
    ChestProvider chest{handler};
    FTUEProvider ftue{handler};
    OfferProvider offer{handler};
    PiggyBankProvider piggyBank{handler};
    ProfileProvider profile{handler};
    RankingProvider ranking{handler};
    StoreProvider store{handler};
};

}  // namespace velkor
