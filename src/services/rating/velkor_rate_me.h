#pragma once

#include <memory>
#include <string>

namespace velkor {

class IVelkorAnalytics;

/// Decides when to ask the player to rate the game: after a good race, once they know it, and not too often.
class VelkorRateMe {
public:
    explicit VelkorRateMe(std::shared_ptr<IVelkorAnalytics> analytics);

    /// The winner's position is 1.
    void OnRaceFinished(int position);
    void OnTutorialRaceFinished();

    bool ShouldDisplayRateMePopUp() const;
    void OnPopUpDisplayed();
    void OnSubmitComment(int numberOfStars, const std::string& playerComment) const;
    void OnRatingAccepted(int numberOfStars);

    static void GoToAppPage();
    static void TriggerStoreReviewFlow() { GoToAppPage(); }

private:
    void Save() const;

    std::shared_ptr<IVelkorAnalytics> _analytics;
    int _raceCounter;
    int _cooldownCounter;  ///< races until it may ask again
    int _popUpDisplayCounter;
    bool _alreadyRated;
    bool _finishedLastRaceOnPodium = false;
    bool _displayedRateMePopUpDuringSession = false;
};

}  // namespace velkor
