/*
 * Declares the models and views of the leaderboard screen. The models are plain values that carry
 * ready-made texts, sprite names and click callbacks, so the views hold no game rules. Each Setup
 * stores the id and callback that its Click needs, and Click does nothing while no callback is
 * set. LeaderboardsView owns the lists of child views and passes the parts of its model on to
 * them.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "foundation/unique_id.h"
#include "progression/leagues/league_view.h"
#include "ui/framework/view.h"
#include "ui/theme/theme.h"
#include "ui/widgets/controls/tab_button_view.h"

namespace velkor {

// Decides which columns and which selector strip are shown. A new value needs a decision in both
// LeaderboardItemView::Setup and LeaderboardsView::Setup, where tests such as "not Tracks" would
// otherwise pick it up.
enum class LeaderboardType { Leagues, Cars, Tracks };
// The values are listed again by hand, so a change to the enum has to be repeated here.
VELKOR_ENUM_NAMES(LeaderboardType, Leagues, Cars, Tracks);
enum class LeaderboardFilter { Global, Region };
VELKOR_ENUM_NAMES(LeaderboardFilter, Global, Region);

struct LeaderboardItemModel {
    LeaderboardType LeaderboardType = LeaderboardType::Leagues;
    // Off by default, so an item that is not filled in hides its row.
    bool Display = false;
    bool IsSelfPlayer = false;
    bool IsLeaderboardPosition = true;  ///< false for the player's own row, shown apart
    bool IsPositionNotAvailable = false;
    // Counted from 1; it picks the medal colour, while the text on the row comes from
    // PositionText.
    int Position = 0;
    std::string PositionText;
    std::string PlayerImage, Flag;
    std::string PlayerName;
    std::string CarIcon, CarCategoryIcon;
    // CarPower feeds both the power column and the car cell. A row shows one of them at most, as
    // the first belongs to Cars and the second to Tracks.
    std::string CarName, CarPower;
    std::string LeagueIcon, SubLeagueString;
    std::string TrophyAmount, Time;
    UniqueId PublicId;
    std::function<void(UniqueId)> OnClick;
};

struct LeaderboardTypeButtonModel {
    bool IsSelected = false;
    std::function<void()> OnClick;
};

struct LeaderboardTrackModel {
    bool IsSelected = false;
    UniqueId TrackId;
    std::string TrackName, TrackImage, TrackPreviewImage;
    bool HasAsphalt = false, HasMud = false, IsInverted = false;
    std::function<void(UniqueId)> OnClick;
};

// IsSelected and IsBlocked each make the entry ignore clicks.
struct LeaderboardCarSelectionModel {
    bool IsSelected = false;
    bool IsBlocked = false;
    UniqueId CarId;
    std::string CarName, CarImage;
    std::function<void(UniqueId)> OnClick;
};

struct LeaderboardsViewModel {
    // True by default, so a model without results yet shows the spinner.
    bool IsLoading = true;
    LeaderboardType LeaderboardType = LeaderboardType::Leagues;
    // No value and an empty list look the same on the board: every row is hidden.
    std::optional<std::vector<LeaderboardItemModel>> LeaderboardsItems;
    // The row beneath the board; without a value it is hidden.
    std::optional<LeaderboardItemModel> LeaderboardExternalItem;
    TabButtonModel GlobalButtonModel, RegionButtonModel;
    LeaderboardTypeButtonModel LeaguesButtonModel, CarsButtonModel, TracksButtonModel;
    std::vector<LeaderboardTrackModel> LeaderboardTrackItems;
    std::vector<LeaderboardCarSelectionModel> LeaderboardCarSelectionItems;
};

/// One player's row.
class LeaderboardItemView final : public UIComponent {
public:
    void Setup(const LeaderboardItemModel* model);
    void Click() {
        if (_onClick) _onClick(_publicId);
    }
    // Points at the row's own copy, which the next Setup with a visible item overwrites, so don't
    // keep the pointer across updates.
    const LeaderboardItemModel* Shown() const { return Owner().IsActive() ? &_model : nullptr; }

    Ref<Graphic> background;
    Ref<Label> positionLabel, playerName, carNameLabel, carPowerAmountLabel, powerAmountLabel, trophyAmount,
        timeLabel;
    Ref<Picture> playerImage, flag, carIcon, carCategoryIcon;
    Ref<SceneObject> carGroup, leagueGroup, powerGroup, trophiesGroup, timeGroup, topThreeFrame;
    Ref<LeagueView> leagueView;

private:
    LeaderboardItemModel _model;
    UniqueId _publicId;
    std::function<void(UniqueId)> _onClick;
};

void BuildLeaderboardItemView(LeaderboardItemView& row);

class LeaderboardTypeButtonView final : public UIComponent {
public:
    void Setup(const LeaderboardTypeButtonModel& model);
    void Click() {
        if (_onClick && !_selected) _onClick();
    }

    Ref<Button> button;

private:
    std::function<void()> _onClick;
    // Blocks a click on the current tab, which would otherwise ask for the same board again.
    bool _selected = false;
};

class LeaderboardTrackView final : public UIComponent {
public:
    void Setup(const LeaderboardTrackModel& model);
    // Unlike a type tab or a car, a selected track still passes its click on.
    void Click() {
        if (_onClick) _onClick(_id);
    }

    Ref<Button> button;
    Ref<Label> trackName;
    Ref<Picture> thumbnail;
    Ref<SceneObject> asphaltGroup, mudGroup, invertedGroup;

private:
    UniqueId _id;
    std::function<void(UniqueId)> _onClick;
};

class LeaderboardCarSelectionView final : public UIComponent {
public:
    void Setup(const LeaderboardCarSelectionModel& model);
    void Click() {
        if (_onClick && _clickable) _onClick(_id);
    }

    Ref<Button> button;
    Ref<Label> carName;
    Ref<Picture> carImage;
    Ref<SceneObject> lock;

private:
    UniqueId _id;
    // False until Setup has run, and afterwards for a car that is selected or blocked.
    bool _clickable = false;
    std::function<void(UniqueId)> _onClick;
};

/// The boards by league, car and track, global or of the player's region.
class LeaderboardsView final : public AView<LeaderboardsViewModel> {
public:
    // The number of row views, and so the most items that the board can show.
    static constexpr int Rows = 100;

    void Setup(const LeaderboardsViewModel& model) override;
    void BackClicked() { OnBackClicked(); }
    void InfoClicked() { OnInfoClicked(); }

    // Empty before the first Setup, then holds Rows entries, hidden ones included; ask Shown which
    // of them carry an item.
    const std::vector<Ref<LeaderboardItemView>>& RowViews() const { return _rows; }

    Event<> OnBackClicked, OnInfoClicked;

    // Apart from loadingGroup these are the column headers, not cells; the rows have groups of
    // their own with similar names.
    Ref<SceneObject> loadingGroup, carGroup, leagueGroup, powerRatingGroup, trophiesGroup, timeGroup;
    Ref<TabButtonView> globalButtonView, regionButtonView;
    Ref<LeaderboardTypeButtonView> leaguesButtonView, carsButtonView, tracksButtonView;
    Ref<SceneObject> trackSelectionGroup, carSelectionGroup;
    Ref<UIRect> trackSelectionContent, carSelectionContent, leaderboardsContent;
    Ref<LeaderboardItemView> leaderboardsExternalItem;

private:
    // Filled by the first Setup that has something to put in them, and kept from then on.
    std::vector<Ref<LeaderboardTrackView>> _tracks;
    std::vector<Ref<LeaderboardCarSelectionView>> _cars;
    std::vector<Ref<LeaderboardItemView>> _rows;
};

void BuildLeaderboardsView(LeaderboardsView& view);

}  // namespace velkor
