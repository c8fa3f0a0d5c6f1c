/*
 * Keeps the counters that decide when to ask for a rating, loads them from the preferences when
 * constructed and saves them after each change. Finished races raise the race counter and run down
 * the cooldown, ShouldDisplayRateMePopUp checks the conditions, and OnPopUpDisplayed starts a new
 * cooldown. The podium result and the shown-this-session flag are held in memory alone, so a new
 * object starts without them.
 */
#include "services/rating/velkor_rate_me.h"

#include "data/remote/remote_records.h"
#include "engine/io/preferences.h"
#include "foundation/info/build_info.h"
#include "services/analytics/velkor_analytics.h"
#include "store/store_presenter.h"

namespace velkor {
namespace {

constexpr std::string_view RaceCounterKey = "RateMeRaceCounterKey";
constexpr std::string_view CooldownCounterKey = "RateMeCooldownCounterKey";
constexpr std::string_view AlreadyRatedKey = "RateMeAlreadyRatedKey";
constexpr std::string_view PopUpDisplayCounterKey = "RateMePopUpDisplayCounterKey";
constexpr std::string_view LastVersionKey = "RateMeLastVersionKey";

constexpr int MinimumRacesToRate = 10;
constexpr int RateCooldown = 5;
constexpr int RateDisplayLimit = 4;
constexpr int PodiumPlaces = 3;
constexpr int FewestStarsOfAGoodReview = 4;

}  // namespace

VelkorRateMe::VelkorRateMe(std::shared_ptr<IVelkorAnalytics> analytics)
    : _analytics(std::move(analytics)),
      _raceCounter(Service<Preferences>().GetInt(RaceCounterKey)),
      _cooldownCounter(Service<Preferences>().GetInt(CooldownCounterKey)),
      _popUpDisplayCounter(Service<Preferences>().GetInt(PopUpDisplayCounterKey)),
      _alreadyRated(Service<Preferences>().GetInt(AlreadyRatedKey) > 0) {
    // Nothing has been counted yet, but this stores the current app version along with the loaded
    // counters.
    Save();
}

void VelkorRateMe::OnRaceFinished(int position) {
    _finishedLastRaceOnPodium = position <= PodiumPlaces;
    ++_raceCounter;
    // Stops at zero, since the check for the pop-up wants exactly 0 and a negative count would
    // block it.
    if (_cooldownCounter > 0) --_cooldownCounter;
    Save();
}

void VelkorRateMe::OnTutorialRaceFinished() {
    // A tutorial race counts towards the ten needed, but leaves the cooldown and the podium result
    // alone.
    ++_raceCounter;
    Save();
}

bool VelkorRateMe::ShouldDisplayRateMePopUp() const {
    // Every condition must hold. With 10 races, no cooldown and a third place in the last race, a
    // player who has seen the pop-up 3 times may see it once more; after the fourth time it stays
    // away.
    return RateMeConfigOverride::Get().displayPopUp && !_alreadyRated &&
           !_displayedRateMePopUpDuringSession && _raceCounter >= MinimumRacesToRate &&
           _cooldownCounter == 0 && _finishedLastRaceOnPodium && _popUpDisplayCounter < RateDisplayLimit;
}

void VelkorRateMe::OnPopUpDisplayed() {
    _displayedRateMePopUpDuringSession = true;
    ++_popUpDisplayCounter;
    // Five calls of OnRaceFinished bring this back to 0. The session flag blocks a second display
    // even then.
    _cooldownCounter = RateCooldown;
    Save();
    _analytics->RateMeTriggered(_popUpDisplayCounter);
}

void VelkorRateMe::OnSubmitComment(int numberOfStars, const std::string& playerComment) const {
    _analytics->RateMeComment(numberOfStars, _popUpDisplayCounter, playerComment);
}

void VelkorRateMe::OnRatingAccepted(int numberOfStars) {
    // Saved before the store opens and whatever the number of stars, so the player is not asked
    // again.
    _alreadyRated = true;
    Save();
    _analytics->RateMeRated(numberOfStars, _popUpDisplayCounter);
    // With the filter on, 4 or 5 stars open the store page and 3 or fewer do not; with it off, any
    // rating does.
    if (numberOfStars >= FewestStarsOfAGoodReview || !RateMeConfigOverride::Get().filterBadReviews)
        GoToAppPage();
}

void VelkorRateMe::GoToAppPage() {
    // The platform's page: an Android address opens nothing on a desktop.
    StorePresenterFactory::CreateStorePresenter()->Present();
}

void VelkorRateMe::Save() const {
    Preferences& preferences = Service<Preferences>();
    preferences.SetInt(RaceCounterKey, _raceCounter);
    preferences.SetInt(CooldownCounterKey, _cooldownCounter);
    // Stored as 0 or 1; the constructor takes anything above 0 as rated.
    preferences.SetInt(AlreadyRatedKey, _alreadyRated);
    preferences.SetInt(PopUpDisplayCounterKey, _popUpDisplayCounter);
    preferences.SetString(LastVersionKey, BuildInfo::AppVersion());
    preferences.Save();
}

}  // namespace velkor
