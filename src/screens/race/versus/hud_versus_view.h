#pragma once

#include <map>

#include "screens/race/versus/nitro_bar.h"
#include "screens/race/versus/nitro_button.h"
#include "screens/race/versus/nitro_floating_text_pool.h"
#include "screens/race/versus/player_tag_hud.h"
#include "screens/race/versus/position_tag.h"
#include "ui/framework/view.h"

namespace velkor {

struct HudVersusModel {
    bool online = false;
    int position = 1;
};

/// The other racers on screen: tags, standings and emoji, with the player's abilities and energy.
/// Ranks count from 1; one that has no row is ignored.
class HudVersusView final : public AView<HudVersusModel> {
public:
    struct LocalizationKeys {
        /// Shown when the countdown to the race's end runs out.
        static constexpr const char* TimeIsUp = "hud.time_is_up";
    };

    void Setup(const HudVersusModel& model) override;

    void SetPositionText(int rank);
    void PlayerJoined(ClientId id, std::string_view name, int rank, std::string_view flag, Transform& car,
                      bool localPlayer, const TagCamera& camera);
    void PlayerLeft(ClientId id);
    void CameraChanged(const TagCamera& camera);
    void UpdateTagPos(ClientId id, int rank, float distanceThroughTrackCenter);
    void UpdatePosList(ClientId id, int rank, std::string_view flag, std::string_view name, bool localPlayer);
    PositionTag* RowOf(int rank) const;
    /// From now on the list shows only the racers next to the player.
    void StartFilterPosList() { _filterPosList = true; }
    void ShowEmoji(ClientId sender, int emojiId);
    void ShowAbility(ClientId sender, const AbilityData& ability);
    void SetupAbilities(const std::shared_ptr<PlayerAbilities>& playerAbilities);
    void SetAbilitiesState(bool state, bool showEnergyBar);
    void SetLag(bool hasLag);
    void ShowFirstPlayerFinished();
    void ForceBarPulse();
    void ShowPhotoFinishPanel();

    Event<int> OnEmojiClicked;
    Event<int> OnAbilityClicked;
    Event<> OnShowEmojiClicked;

    Ref<UIRect> tagLayer;
    std::vector<Ref<PositionTag>> posTags;
    std::vector<Ref<NitroButton>> abilityButtons;
    Ref<NitroBar> energyBar;
    Ref<NitroFloatingTextPool> energyTexts;
    Ref<Label> currentPosition;
    Ref<Label> totalPlayers;
    Ref<Label> firstPlayerFinished;
    Ref<Label> raceEndsIn;
    Ref<UIRect> iconLag;
    Ref<SceneObject> chatButton;
    Ref<SceneObject> emojisPanel;
    Ref<SceneObject> velkorPanel;
    Ref<SceneObject> photoFinishPanel;

private:
    struct PassingIcon {
        std::string sprite;
        double until = 0.0;

        std::string_view Current() const;
    };

    struct Racer {
        Ref<PlayerTagHud> tag;
        PassingIcon emoji;
        PassingIcon ability;
    };

    TagIcons IconsOf(ClientId id) const;
    bool IsListed(int rank) const;
    void ClearPosList();
    void PrepareToShow(PlayerTagHud& tag, std::string_view name, std::string_view flag);
    void PrepareAbilityIcons(ARaceTag& tag);
    Routine CountToRaceEnd();

    std::map<ClientId, Racer> _racers;
    std::vector<std::string> _abilityIcons;  ///< the sprites that pass over a racer's tag when it uses one
    int _localPlayerPos = 1;
    bool _filterPosList = false;
    size_t _activeAbilitiesCount = 0;
    Tween _lagAnimation;
    Tween _forcedPulse;
};

void BuildHudVersusView(HudVersusView& view);

}  // namespace velkor
