/*
 * Builds the intro deck from the configured car id, computing its power from the same stock levels
 * that the deck carries.
 */
#include "race/match/intro_deck.h"

#include "data/config_database.h"
#include "data/remote/remote_records.h"

namespace velkor {

PlayerDeck GetIntroStepPlayerDeck(const ConfigDatabase& database) {
    MatchProfile::Deck deck;
    deck.car = {UniqueId::Parse(FTUECarRemoteConfig::Get().introStepCarId), StockPartLevels()};
    const CarParams params = database.Cars()[deck.car.id]->ComputeCarParams(deck.car.partLevels);
    deck.power = database.GetCarPartsData().GetPower(params);
    return {deck, database};
}

}  // namespace velkor
