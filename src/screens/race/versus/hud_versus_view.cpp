#include "screens/race/versus/hud_versus_view.h"

#include "car/abilities/energy_reward_calculator.h"
#include "car/abilities/player_abilities.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/ui_motions.h"
#include "engine/scene/time.h"
#include "engine/scene/waits.h"
#include "foundation/text/formatting.h"
#include "foundation/text/localizer.h"
#include "race/controllers/game_controller.h"
#include "screens/race/hud_kit.h"
#include "screens/race/versus/nitro_floating_text_pool.h"
#include "screens/race/versus/tag_crowd.h"

namespace velkor {

namespace {

using namespace theme;

/// By emoji id, which travels over the network.
constexpr std::array Emojis{"icons/emoji_sunglasses", "icons/emoji_joy", "icons/emoji_cry",
                            "icons/emoji_surprise"};
constexpr std::array AbilityKeys{Key::Digit1, Key::Digit2, Key::Digit3};
constexpr float IconSeconds = 3.0f;
constexpr float ForcedPulseSeconds = 6.0f;
constexpr int ListedRanks = 3;

// Seconds left of the race, once the first car has finished.
constexpr float RaceEndSeconds = 10.0f;
constexpr float NoticeGoneAt = 8.0f;
constexpr float CountShownAt = 7.0f;
/// Below their pool, the bottom of the last of the energy texts that can be under way at once.
constexpr float EnergyTextsDepth =
    NitroFloatingTextPool::TextHeight * static_cast<float>(EnergyRewardCalculator::RewardsWithEvents) +
    NitroFloatingTextPool::DefaultSpacing * static_cast<float>(EnergyRewardCalculator::RewardsWithEvents - 2);

Node Standings(HudVersusView& view) {
    const Node rank =
        Plate(
            Gap::None, Digits(TextSize::Hero).Named("Rank").Into(view.currentPosition),
            Column(Gap::None, Space(28),
                   Row(Gap::None, Digits(TextSize::Title).Showing("/").Tint(Colors::Muted),
                       Digits(TextSize::Title).Tint(Colors::Muted).Named("Racers").Into(view.totalPlayers))))
            .Padding(44, 0)
            .Height(120);
    const Node lag = Disc(Colors::Danger, 72).Add(Icon("glyph/wifi_off", 44)).Named("Lag");
    Node list = Column(Gap::Tiny, Row(Gap::Small, rank, Node(lag).Into(view.iconLag).Hidden()), Space(0));
    for (int row = 1; row <= AGameController::MaxCars; ++row)
        list.Add(
            Widget(BuildPositionTag).Named("Position" + std::to_string(row)).Into(view.posTags).Hidden());
    return list;
}

Node Abilities(HudVersusView& view) {
    Node row = Row(Gap::Small);
    for (int number = 1; const Key key : AbilityKeys) {
        const std::string digit = std::to_string(number++);
        row.Add(hud::WithShortcut(Widget(BuildNitroButton), key)
                    .Named("Ability" + digit)
                    .Add(hud::KeyCap(Digits(20).Showing(digit)).MinWidth(30).Height(30).At(Anchor::TopLeft))
                    .Configure<NitroButton>([&view](NitroButton& button) {
                        button.OnClick.Connect([&view](int slot) {
                            view.energyBar->AbilityTriggered(slot);
                            view.OnAbilityClicked(slot);
                        });
                    })
                    .Into(view.abilityButtons));
    }
    return row;
}

Node EmojiPanel(HudVersusView& view) {
    Node row = Row(Gap::Tiny).Padding(Gap::Tiny, 0).Background(Colors::Glass);
    for (int id = 0; const char* sprite : Emojis) {
        row.Add(Area(Icon(sprite, 68)).Size(TouchSize).Named(sprite).OnClick([&view, id] {
            view.OnEmojiClicked(id);
        }));
        ++id;
    }
    return row.Entering({48, 0}).Into(view.emojisPanel).Hidden();
}

/// The chat button has the place of the back button, which only an offline race has.
Node Chat(HudVersusView& view) {
    return Row(Gap::Small, EmojiPanel(view),
               hud::GlassButton("glyph/emoji_emotions").Named("Chat").OnClick(view.OnShowEmojiClicked))
        .At(Anchor::TopRight, {-(hud::MinimapSize.x + Gap::Small) / 2.0f, -hud::MinimapSize.y - Gap::Small})
        .Into(view.chatButton);
}

/// Below the timers and the brake cue, above the lap's announcement.
Node Notice(Node text) {
    return hud::Shadowed(text).Centered().At(Anchor::Top, {0, -250}).Hidden();
}

Node PhotoFinish(HudVersusView& view) {
    const auto bar = [](Vector2 edge) { return Block(Colors::Ink).Height(128).At(edge).FillWidth(); };
    return Area(bar(Anchor::Top),
                bar(Anchor::Bottom)
                    .Add(Row(Gap::Medium, Icon("glyph/photo_camera", 64).Tint(Colors::Accent),
                             Title("hud.photo_finish"))))
        .Fill(Insets::All(-Gap::Margin))
        .Entering({})
        .Into(view.photoFinishPanel)
        .Hidden();
}

/// Shows an object until it goes out of scope, and then puts it back as it was.
class ShownForAMoment {
public:
    explicit ShownForAMoment(SceneObject& object) : _object(object), _shown(object.IsActive()) {
        object.SetActive(true);
    }
    ~ShownForAMoment() { _object.SetActive(_shown); }
    ShownForAMoment(const ShownForAMoment&) = delete;
    ShownForAMoment& operator=(const ShownForAMoment&) = delete;

private:
    SceneObject& _object;
    bool _shown;
};

/// Lays out and builds all that a rectangle holds, as its first frame on the screen would.
void Build(UIRect& rect) {
    rect.RebuildLayout();
    Service<Canvas>().Prepare(rect);
}

}  // namespace

std::string_view HudVersusView::PassingIcon::Current() const {
    return Time::Now() < until ? std::string_view(sprite) : std::string_view();
}

void HudVersusView::Setup(const HudVersusModel& model) {
    chatButton->SetActive(model.online);
    // Every place's figure drawn now, and not as the player first reaches that place in the middle of the
    // race.
    currentPosition->SetText("-12345678");
    Build(currentPosition->GetRect());
    SetPositionText(model.position);
    ClearPosList();
    for (const auto& button : abilityButtons) button->SetVisible(false);
}

void HudVersusView::SetPositionText(int rank) {
    _localPlayerPos = rank;
    currentPosition->SetText(rank > 0 ? Constants::Digits(rank) : "-");
    totalPlayers->SetText(Constants::Digits(static_cast<int>(_racers.size())));
}

void HudVersusView::PlayerJoined(ClientId id, std::string_view name, int rank, std::string_view flag,
                                 Transform& car, bool localPlayer, const TagCamera& camera) {
    PlayerLeft(id);
    PlayerTagHud& tag = Spawn(*tagLayer, BuildPlayerTagHud);
    tag.Owner().SetSiblingIndex(0);
    tag.Setup(car, name, rank, !localPlayer, flag, camera);
    _racers[id].tag = tag;
    PrepareToShow(tag, name, flag);
}

// The racer's tag, and every hidden standings row with the racer's name and flag, laid out and built and
// hidden again, so that none of them takes storage or paints a flag when it first shows in the middle of
// the race: a rival's tag as the car first comes into view, a row as the player's place first lists it.
void HudVersusView::PrepareToShow(PlayerTagHud& tag, std::string_view name, std::string_view flag) {
    {
        const ShownForAMoment shown(tag.Owner()), inScreen(tag.inScreen->Owner()),
            outScreen(tag.outScreen->Owner());
        Build(tag.GetRect());
    }
    for (int rank = 1; rank <= std::ssize(posTags); ++rank) {
        PositionTag& row = *posTags[rank - 1];
        if (row.Owner().IsActive()) continue;
        row.UpdateInfo(rank, name, true, {});
        row.SetFlag(flag);
        {
            const ShownForAMoment shown(row.Owner());
            Build(row.GetRect());
        }
        row.Clear();
    }
    PrepareAbilityIcons(tag);
}

// Each ability's icon drawn on the tag or row once now, and not as a rival first uses it in the middle of the
// race. The icon keeps the last sprite, hidden, until a use shows its own.
void HudVersusView::PrepareAbilityIcons(ARaceTag& tag) {
    UIRect& disc = *tag.ability->GetRect().ParentRect();
    const ShownForAMoment shown(disc.Owner());
    for (const std::string& sprite : _abilityIcons) {
        tag.ability->SetSprite(sprite);
        Build(disc);
    }
}

void HudVersusView::PlayerLeft(ClientId id) {
    const auto racer = _racers.extract(id);
    if (!racer) return;
    racer.mapped().tag->Owner().Destroy();
    ClearPosList();
}

void HudVersusView::CameraChanged(const TagCamera& camera) {
    for (const auto& [id, racer] : _racers) racer.tag->CameraChanged(camera);
}

void HudVersusView::UpdateTagPos(ClientId id, int rank, float distanceThroughTrackCenter) {
    if (_racers.contains(id)) _racers.at(id).tag->UpdateInfo(rank, IconsOf(id), distanceThroughTrackCenter);
}

void HudVersusView::UpdatePosList(ClientId id, int rank, std::string_view flag, std::string_view name,
                                  bool localPlayer) {
    PositionTag* row = RowOf(rank);
    if (!row) return;
    row->UpdateInfo(rank, name, !localPlayer, IconsOf(id));
    row->SetFlag(flag);
    row->SetVisible(localPlayer || IsListed(rank));
}

PositionTag* HudVersusView::RowOf(int rank) const {
    return rank >= 1 && rank <= std::ssize(posTags) ? posTags[rank - 1].Get() : nullptr;
}

bool HudVersusView::IsListed(int rank) const {
    if (!_filterPosList) return true;
    if (_localPlayerPos == 1) return rank <= ListedRanks;
    if (_localPlayerPos == std::ssize(_racers)) return _localPlayerPos - rank < ListedRanks;
    return std::abs(rank - _localPlayerPos) == 1;
}

void HudVersusView::ClearPosList() {
    for (const auto& row : posTags) {
        row->Clear();
        row->SetVisible(false);
    }
}

TagIcons HudVersusView::IconsOf(ClientId id) const {
    const auto racer = _racers.find(id);
    if (racer == _racers.end()) return {};
    return {racer->second.emoji.Current(), racer->second.ability.Current()};
}

void HudVersusView::ShowEmoji(ClientId sender, int emojiId) {
    const bool isKnown = emojiId >= 0 && emojiId < std::ssize(Emojis);
    if (_racers.contains(sender))
        _racers.at(sender).emoji = {isKnown ? Emojis[emojiId] : "", Time::Now() + IconSeconds};
}

void HudVersusView::ShowAbility(ClientId sender, const AbilityData& ability) {
    if (_racers.contains(sender))
        _racers.at(sender).ability = {ability.iconActivating, Time::Now() + IconSeconds};
}

void HudVersusView::SetupAbilities(const std::shared_ptr<PlayerAbilities>& playerAbilities) {
    energyBar->Setup(playerAbilities);
    energyTexts->Setup(playerAbilities->GetEnergyRewardCalculator());
    _activeAbilitiesCount = std::min(playerAbilities->AbilitiesStates().size(), abilityButtons.size());
    for (size_t slot = 0; slot < _activeAbilitiesCount; ++slot)
        abilityButtons[slot]->Setup(static_cast<int>(slot), playerAbilities, true);
    // Every racer carries the catalogue's abilities, as the player does.
    _abilityIcons.clear();
    for (const AbilityState& state : playerAbilities->AbilitiesStates())
        _abilityIcons.push_back(state.Ability().Data()->iconActivating);
    for (const auto& [id, racer] : _racers) PrepareAbilityIcons(*racer.tag);
    for (const auto& row : posTags) PrepareAbilityIcons(*row);
}

void HudVersusView::SetAbilitiesState(bool state, bool showEnergyBar) {
    energyBar->SetVisible(showEnergyBar);
    energyTexts->SetVisible(showEnergyBar);
    for (size_t slot = 0; slot < _activeAbilitiesCount; ++slot) abilityButtons[slot]->SetVisible(state);
}

void HudVersusView::SetLag(bool hasLag) {
    if (hasLag == _lagAnimation.IsAlive()) return;
    _lagAnimation.Kill();
    iconLag->SetScale(1.0f);
    iconLag->Owner().SetActive(hasLag);
    if (!hasLag) return;
    _lagAnimation = Tween::Sequence(*iconLag)
                        .Append(ScaleTo(*iconLag, 1.1f, 0.15f))
                        .Append(ScaleTo(*iconLag, 1.0f, 0.12f))
                        .AppendInterval(0.25f)
                        .SetEase(Ease::InOutSine)
                        .SetLoops(Tween::Forever);
}

void HudVersusView::ShowFirstPlayerFinished() {
    if (IsLive()) StartRoutine(CountToRaceEnd());
}

Routine HudVersusView::CountToRaceEnd() {
    for (float remaining = RaceEndSeconds; remaining > 0.0f; remaining -= Time::Delta()) {
        firstPlayerFinished->SetVisible(remaining > NoticeGoneAt);
        firstPlayerFinished->SetAlpha(Clamp01(remaining - NoticeGoneAt));
        raceEndsIn->SetVisible(remaining < CountShownAt);
        raceEndsIn->SetText(Constants::Digits(CeilToInt(remaining)));
        co_await NextFrame();
    }
    raceEndsIn->SetText(LocalizedText(LocalizationKeys::TimeIsUp));
    co_await hud::FadeAway(raceEndsIn);
}

void HudVersusView::ForceBarPulse() {
    energyBar->forcePulse = true;
    _forcedPulse.Kill();
    _forcedPulse = Tween::Sequence(*this).AppendInterval(ForcedPulseSeconds).OnComplete([this] {
        energyBar->forcePulse = false;
    });
}

void HudVersusView::ShowPhotoFinishPanel() {
    velkorPanel->SetActive(false);
    photoFinishPanel->SetActive(true);
    for (const auto& [id, racer] : _racers) racer.tag->ForceShowTag(true);
}

void BuildHudVersusView(HudVersusView& view) {
    // The tags lie under every part of the HUD.
    FullScreen(view, SortLayer::Screen,
               Area().OnLayer(SortLayer::Screen - 1).With<TagCrowd>().Into(view.tagLayer),
               {Area(Standings(view).At(Anchor::TopLeft), Chat(view),
                     Widget(BuildNitroBar).At(Anchor::Bottom).Into(view.energyBar).Hidden(),
                     // Above the speedometer, where the HUD already stands and cars seldom pass: the texts
                     // stack down from here, and as many as can be under way at once end just above it.
                     Area()
                         .Size(1)
                         .At(Anchor::BottomLeft, {0, hud::BottomRowHeight + Gap::Small + EnergyTextsDepth})
                         .With<NitroFloatingTextPool>()
                         .Into(view.energyTexts),
                     Abilities(view).At(Anchor::BottomRight),
                     Notice(Heading("hud.first_player_finished").FontSize(44)).Into(view.firstPlayerFinished),
                     // Seconds that stand alone over the road: as large as a count is read at a glance.
                     Notice(Hero().Tint(Colors::Danger)).Named("RaceEndsIn").Into(view.raceEndsIn))
                    .Fill()
                    .Into(view.velkorPanel),
                PhotoFinish(view)});
}

}  // namespace velkor
