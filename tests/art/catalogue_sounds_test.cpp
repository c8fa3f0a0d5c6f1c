/*
 * Looks up the cast, deploy, affected and stop-affected sound events of each catalogue ability in
 * the freshly made ability bank, and prints the name of one that is missing.
 */
#include "art/sound/sound_banks.h"
#include "tests/data/catalogue.h"

namespace velkor {
namespace {

TEST_F(CatalogueTest, EveryAbilitySoundIsInTheBank) {
    const SoundBankContent bank = MakeAbilityBank();
    for (const auto& ability : database->Abilities()) {
        for (const SoundEvent& event : {ability->playCastEvent, ability->playDeployEvent,
                                        ability->playAffectedEvent, ability->stopAffectedEvent}) {
            EXPECT_TRUE(bank.events.contains(event.name)) << event.name;
        }
    }
}

}  // namespace
}  // namespace velkor
