#pragma once

#include "race/controllers/contest_game_controller.h"

namespace velkor {

/// A race of up to eight cars: online on the server and on each client, or offline against bots.
class VersusGameController final : public AContestGameController, public IEmojiRace, public IPhotoFinishRace {
public:
    void StartCountDownServer(std::function<void()> onEnd, float seconds) override;
    void StartCountDownClient(std::function<void()> onEnd, float seconds) override;
    void SyncRaceState(const RaceState& state) override;

    void OnReceiveEmojiClient(int emojiId, ClientId sender) override;
    bool OnReceiveUseAbility(int slot, ClientId netId, float netTime, ClientId owner,
                             Vector3 position) override;
    void OnPlayerPressEmoji(std::function<void(int)> callback) override;
    IEmojiRace* EmojiRace() override { return this; }
    const IPhotoFinishRace* PhotoFinishRace() const override { return this; }

    bool IsOnPhotoFinish() const override { return _isOnPhotoFinish; }

private:
    void InitClientAssets() override;
    void SetupHud() override;
    void Lapped(RaceCarState& car) override;
    void UpdateLocalPlayerLapInfo(const RaceCarState& car, bool silent) override;
    void OnFixedStep() override;

    void UpdateRanks();

    Routine CountDownServer(std::function<void()> onEnd, float seconds);
    Routine CountDownClient(std::function<void()> onEnd, float seconds);
    void PlayCarsPreviewSequenceLoop();
    void PlayCountdownPreviewSequence(int count);
    void SetRaceStartHud();
    /// The race camera and what the grid shows, while the countdown's layout stays.
    void SetRaceStartView();

    void SyncCarState(const std::shared_ptr<RaceCarState>& server, ICar& car);
    void ResyncCorrectedCars();
    void ForceCarRaceState(RaceCarState& own, const RaceCarState& server, ICar& car);

    /// A finished car's state gives its official finish position.
    void OnReceiveCarState(const RaceCarState& server);
    Routine PresentOfficialPosition(ClientId localId);
    void OnLocalPlayerFinished(bool photoFinish);

    std::function<void(int)> _pressedEmojiCallback;
    OrderedMap<ClientId, std::shared_ptr<const RaceCarState>> _lastReceivedStates;
    OrderedMap<ClientId, int> _officialFinishPosition;
    float _shownLapTime = 0.0f;  ///< s, the server's last lap of the local car as the HUD shows it
    bool _isOnPhotoFinish = false;
};

}  // namespace velkor
