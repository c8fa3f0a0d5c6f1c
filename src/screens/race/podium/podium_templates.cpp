/*
 * Supplies two sample podium screens, one at the standings and one at the race details. Both fill
 * the view from SampleModel, which takes the mocked race, swaps its six drivers for eight named
 * ones, and passes it through the same PodiumModel::From as a real result.
 */
#include "data/config_database.h"
#include "metagame/client/offline_metagame_client.h"
#include "metagame/profile/private_profile.h"
#include "metagame/replies/profile_response.h"
#include "screens/race/podium/podium_mocker.h"
#include "screens/race/podium/podium_view.h"
#include "screens/view_templates.h"

namespace velkor {
namespace {

/// A full field in all the cars, with the player fifth.
PodiumModel SampleModel() {
    const auto database = ConfigDatabase::BuiltIn();
    const auto reply = OfflineMetagameClient::StandardReplies().at("metagame.playerHandler.authenticate");
    const PrivateProfile profile(FromJsonText<ProfileResponse>(reply).profile, database);
    PodiumStateParam race = PodiumMocker::MockRace(profile, *database);
    // The mocked race brings only a chest, so the prize is added for the sample to show both.
    race.prize = CurrencyReward{database->SoftCurrencyData()->id, 1250};
    // A copy, since clearing the list would leave a reference dangling.
    const DriverInfo mock = race.drivers.front();
    race.drivers.clear();
    int place = 0;
    for (const char* name :
         {"Mira", "Okoro", "Maximiliana_Wolkenstein", "Lind", "You", "Sato", "Reyes", "Dubois"}) {
        DriverInfo& driver = race.drivers.emplace_back(mock);
        driver.finalPosition = ++place;
        driver.playerName = name;
        // Carrying the profile's id makes the fifth driver the local player, who thus also gets
        // the plate for a place off the podium.
        driver.publicId = place == 5 ? profile.publicId : UniqueId::Generate();
        driver.flagId = database->RandomFlag()->id;
        driver.profileImageId = database->RandomProfileImage()->id;
        // The remainder wraps round the catalogue: with eight cars, places 1 to 8 take indices 4,
        // 5, 6, 7, 0, 1, 2, 3.
        driver.deck.UpdateCar(profile.FindCar(database->Cars()[(place + 3) % database->Cars().Count()]->id));
        // Only the first lap grows, by 0.731 s for the winner and 1.462 s for the second, so total
        // times rise with the place. The other laps stay equal, and the tie for the fastest goes
        // to the winner.
        driver.lapTimes.front() += 0.731f * static_cast<float>(place);
    }
    return PodiumModel::From(race, profile, database);
}

void ShowStandings(PodiumView& view) {
    view.Setup(SampleModel());
    view.ShowStandings();
    view.continueButton->SetActive(true);
}

void ShowDetails(PodiumView& view) {
    view.Setup(SampleModel());
    view.ShowRaceDetails();
}

}  // namespace

TemplateTable PodiumTemplates() {
    return {TemplateRow(BuildPodiumView, ShowStandings),
            TemplateRow(BuildPodiumView, ShowDetails, "PodiumDetails")};
}

}  // namespace velkor
