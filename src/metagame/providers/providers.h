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

/// The request queue and the ten providers of one connection. What only reads, searches or names the next
/// purchase is `const`: that is the face that screens hold. What changes the player's record is not, and the
/// player's actions alone send it, as they apply its rule to the game's copy.
struct Providers {
    Providers(const std::shared_ptr<IMetagameClient>& client, std::shared_ptr<const ConfigDatabase> database)
        : _handler(std::make_shared<MetagameRequestHandler>(client)),
          match(_handler, std::move(database)),
          cheats(_handler, client) {}

    /// The queue itself, which sends any route: for whoever holds the providers whole.
    IMetagameRequestHandler& Handler() { return *_handler; }

private:
    std::shared_ptr<IMetagameRequestHandler> _handler;

public:
    MatchProvider match;
    CheatsProvider cheats;
    AuthenticationProvider authentication{_handler};
    ChestProvider chest{_handler};
    FTUEProvider ftue{_handler};
    OfferProvider offer{_handler};
    PiggyBankProvider piggyBank{_handler};
    ProfileProvider profile{_handler};
    RankingProvider ranking{_handler};
    StoreProvider store{_handler};
};

}  // namespace velkor
