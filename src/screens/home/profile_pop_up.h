#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/task.h"
#include "foundation/unique_id.h"
#include "metagame/replies/profile_response.h"
#include "progression/leagues/league_view.h"
#include "screens/game/game_context.h"
#include "ui/framework/view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

class CarItem;
struct PublicProfileResponse;

/// A top speed in m/s as the profile shows it: after the HUD's multiplier, in miles per hour where the
/// device's region drives in them, else in km/h, the unit smaller.
std::string TopSpeedText(float metresPerSecond, bool isMilesPerHour);

/// One statistic: what it counts and its value, which may hold size tags.
class ProfileStatItem : public UIComponent {
public:
    struct ProfileStatItemModel {
        std::string Title;
        std::string Stat;
    };

    void Setup(const ProfileStatItemModel& model);

    Ref<Label> _statTitle, _stat;
};

void BuildProfileStatItem(ProfileStatItem& item);

/// A statistic about one of the player's cars, with the car.
class ProfileCarItem final : public UIComponent {
public:
    struct ProfileCarItemModel {
        ProfileStatItem::ProfileStatItemModel StatModel;
        std::string CarIcon;
        Color TierColor;
        std::string CarCategory;  ///< the category's icon
        std::string CarName;
    };

    /// None hides the car: a player whose statistics name no car of the catalogue that they own.
    void Setup(const std::optional<ProfileCarItemModel>& model);

    Ref<ProfileStatItem> _statItem;
    Ref<Picture> _carIcon, _carCategoryIcon;
    Ref<Graphic> _carTierBg;
    Ref<Label> _carName;
    Ref<SceneObject> _carGroup;
};

void BuildProfileCarItem(ProfileCarItem& item);

class ProfileMaxLeagueItem final : public UIComponent {
public:
    struct ProfileMaxLeagueItemModel {
        ProfileStatItem::ProfileStatItemModel StatModel;
        std::string LeagueIcon;
        std::string SubLeague;
    };

    void Setup(const ProfileMaxLeagueItemModel& model);

    Ref<ProfileStatItem> _statItem;
    Ref<LeagueView> _leagueView;
};

void BuildProfileMaxLeagueItem(ProfileMaxLeagueItem& item);

struct ProfilePopUpModel {
    struct RaceHistoryEntry {
        std::string CarThumb, TrackThumb, TrackBackground;
        std::string TrackName;
        int Position = 0;
        int Laps = 0;
        std::function<void(const RaceHistoryEntry&)> OnClick;
    };

    bool Loaded = false;
    bool CanEdit = false;
    std::string Name;
    std::string Flag;
    std::string CountryName;  ///< what the flag's label says (`FlagLabel`)
    std::string ProfileImage;
    int Trophies = 0;
    std::vector<ProfileStatItem::ProfileStatItemModel> Stats;
    std::optional<ProfileCarItem::ProfileCarItemModel> FavoriteCarStat;
    std::optional<ProfileCarItem::ProfileCarItemModel> BestCarStat;
    ProfileMaxLeagueItem::ProfileMaxLeagueItemModel MaxLeagueStat;
    std::vector<RaceHistoryEntry> RecentMatches;
};

/// One race of a player's history: the track, the car and where it finished.
class MatchHistoryEntryItem final : public UIComponent {
public:
    void Setup(const ProfilePopUpModel::RaceHistoryEntry& entry);
    void OnClick() {
        if (model && model->OnClick) model->OnClick(*model);
    }

    Ref<Picture> trackBackground, carImage, trackImage;
    Ref<Label> trackLabel, lapsLabel, positionLabel;
    std::optional<ProfilePopUpModel::RaceHistoryEntry> model;
};

void BuildMatchHistoryEntryItem(MatchHistoryEntryItem& item);

/// One player's public profile, with the edits of their own.
class ProfilePopUpView final : public AView<ProfilePopUpModel> {
public:
    void Setup(const ProfilePopUpModel& model) override;

    void Closed() { OnClosed(); }
    void FlagClicked() { OnFlagClicked(); }
    void ProfileImageClicked() { OnProfileImageClicked(); }
    void NameClicked() { OnNameClicked(); }
    void RaceHistoryClicked() {}
    void ShowRaceHistory() {}
    void FlagChanged(std::string_view flag, std::string_view countryName);
    void NameChanged(std::string_view name) { _name->SetText(name); }
    void ProfileImageChanged(std::string_view profileImage) { _profileImage->SetSprite(profileImage); }

    Event<> OnFlagClicked, OnProfileImageClicked, OnNameClicked, OnClosed;

    Ref<Label> _name, _trophies, _countryName;
    Ref<Picture> _flag, _profileImage;
    Ref<UIRect> _statsGridRect;
    std::vector<Ref<SceneObject>> _editIcons;
    std::vector<Ref<Button>> _editButtons;
    Ref<ProfileCarItem> _favoriteCar, _bestCar;
    Ref<ProfileMaxLeagueItem> _maxLeagueItem;
    Ref<SceneObject> _loading, _profilePanel, _statsPanel;
    /// The race history has its place, but the server sends no history to fill it.
    Ref<SceneObject> RaceHistoryButton, RaceHistoryPanel;
    Ref<UIRect> RaceHistoryContentRoot;
};

void BuildProfilePopUpView(ProfilePopUpView& view);

class IProfilePopUpController {
public:
    virtual ~IProfilePopUpController() = default;
    virtual void Setup(GameContext& gameContext, UniqueId id) = 0;
};

/// Loads a player's public profile from the server, also the player's own, and shows it.
class ProfilePopUpController final : public AViewController<ProfilePopUpView>,
                                     public IProfilePopUpController {
public:
    ProfilePopUpController(GameContext& gameContext, UIContext& uiContext, UniqueId id);

    /// Starts loading, which needs the controller to be shared already.
    void Init() override;
    void Setup(GameContext& gameContext, UniqueId id) override;
    void Dismiss() override;

    /// Statistics positions beyond the eighth are not part of a race of eight.
    static constexpr int Positions = 8;

    static ProfilePopUpModel GetModelFromPublicProfileResponse(
        const GameContext& gameContext, const PublicProfileResponse& profile,
        const std::vector<std::shared_ptr<const CarItem>>& cars, bool isMilesPerHour);

private:
    void RegisterViewEvents() override;
    Task<> LoadProfile();
    static std::vector<ProfilePopUpModel::RaceHistoryEntry> GetRecentMatchesModel() { return {}; }
    void ReplayMatch(UniqueId /*matchId*/, UniqueId /*playerPublicId*/) {}
    void OnFlagIdChanged(UniqueId id);

    GameContext& _gameContext;
    UniqueId _id;
    std::shared_ptr<bool> _cancellationTokenSource;  ///< true once the pop-up has closed
    bool _isMilesPerHour = false;
};

}  // namespace velkor
