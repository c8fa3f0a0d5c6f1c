#pragma once

#include <memory>
#include <string>

#include "car/race_car_state.h"
#include "engine/core/event.h"

namespace velkor {

class PlayerAbilities;
class Transform;
struct AbilityData;

/// The quality of a racer's connection, as a number of signal bars.
enum class LatencyClass { Bad, Medium, Good, Excellent };

/// The part of the HUD that concerns other racers: tags, standings, emoji and abilities.
class IHudVersusController {
public:
    virtual ~IHudVersusController() = default;

    Event<int> OnEmojiSent;    ///< the emoji's index
    Event<int> OnAbilitySent;  ///< the ability's slot

    /// Where the first ability button is, for tutorial pointers; may be null.
    virtual Transform* FirstAbilityT() const = 0;
    virtual void SetPositionText(int rank) = 0;
    virtual void PlayerJoined(ClientId id, const std::string& name, int spawnSlot, UniqueId flagId,
                              Transform& carTransform, bool localPlayer) = 0;
    virtual void PlayerLeft(ClientId id) = 0;
    /// The distance is in metres ahead of the local player.
    virtual void UpdateTagPos(ClientId id, int rank, float distanceThroughTrackCenter) = 0;
    virtual void UpdatePosList(ClientId id, int rank, UniqueId flagId, const std::string& playerName,
                               bool localPlayer) = 0;
    virtual void UpdateTakeFlag(int rank, bool enable) = 0;
    virtual void UpdateLatency(int rank, LatencyClass latency) = 0;
    virtual void SetLag(bool hasLag) = 0;
    virtual void StopAllTakeFlag() = 0;
    virtual void ShowEmoji(ClientId sender, int emojiId) = 0;
    virtual void ShowAbility(ClientId sender, const AbilityData& ability) = 0;
    virtual void SetupAbilities(std::shared_ptr<PlayerAbilities> playerAbilities) = 0;
    virtual void Hide() = 0;
    virtual void Show() = 0;
    virtual void SetAbilitiesState(bool state, bool energyBar) = 0;
    virtual void SetDisableAbilities(bool disable) = 0;
    virtual void AffectedByNitro(bool state, const AbilityData& ability) = 0;
    virtual void AffectedBySpikes(bool state, const AbilityData& ability) = 0;
    virtual void AffectedByEMP(bool state, const AbilityData& ability) = 0;
    virtual void StartFilterPosList() = 0;
    virtual void ShowChatButton(bool online) = 0;
    virtual void ShowFirstPlayerFinished() = 0;
    virtual void ForceBarPulse() = 0;
    virtual void ShowPhotoFinishPanel() = 0;
};

/// Stands in on the server, in time trials and after the local player's finish.
class NullHudVersusController : public IHudVersusController {
public:
    Transform* FirstAbilityT() const override { return nullptr; }
    void SetPositionText(int) override {}
    void PlayerJoined(ClientId, const std::string&, int, UniqueId, Transform&, bool) override {}
    void PlayerLeft(ClientId) override {}
    void UpdateTagPos(ClientId, int, float) override {}
    void UpdatePosList(ClientId, int, UniqueId, const std::string&, bool) override {}
    void UpdateTakeFlag(int, bool) override {}
    void UpdateLatency(int, LatencyClass) override {}
    void SetLag(bool) override {}
    void StopAllTakeFlag() override {}
    void ShowEmoji(ClientId, int) override {}
    void ShowAbility(ClientId, const AbilityData&) override {}
    void SetupAbilities(std::shared_ptr<PlayerAbilities>) override {}
    void Hide() override {}
    void Show() override {}
    void SetAbilitiesState(bool, bool) override {}
    void SetDisableAbilities(bool) override {}
    void AffectedByNitro(bool, const AbilityData&) override {}
    void AffectedBySpikes(bool, const AbilityData&) override {}
    void AffectedByEMP(bool, const AbilityData&) override {}
    void StartFilterPosList() override {}
    void ShowChatButton(bool) override {}
    void ShowFirstPlayerFinished() override {}
    void ForceBarPulse() override {}
    void ShowPhotoFinishPanel() override {}
};

}  // namespace velkor
