/*
 * Declares the ranking pop-up: its model, its rows and tabs, the view that owns their lists, and
 * the controller that loads the data. A click travels from a tab to the view, and from there to
 * whoever listens, who must call SelectTab to make the change visible. The view keeps rows and
 * player entries in two maps under the same key, a track's id or the empty id for trophies.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/progression/profile_badges.h"
#include "data/race/track_data.h"
#include "engine/core/task.h"
#include "metagame/replies/ranking_responses.h"
#include "screens/game/game_context.h"
#include "ui/framework/view.h"
#include "ui/framework/view_controller_base.h"
#include "ui/theme/theme.h"

namespace velkor {

class CarData;

// Borrowed lists that must outlive the view. They are null until Setup, and the lookups
// dereference them unchecked.
struct TimeRankingModel {
    const AssetList<TrackData>* Tracks = nullptr;
    const AssetList<CarData>* Cars = nullptr;
    const AssetList<FlagData>* Flags = nullptr;
};

/// One row of a ranking: a time with its car, or trophies.
class RankItem final : public UIComponent {
public:
    // Filled with designated initializers, which must name the fields in the order of declaration;
    // reordering them here breaks those places. Fields left out keep their defaults, so a trophy
    // entry has a time of 0.
    struct RankMemberInfo {
        std::string Name;
        int Rank = 0;
        std::string SelectedCarThumb;
        std::string SelectedCarLevel;
        float Time = 0.0f;      ///< s
        bool PublicId = false;  ///< the entry is the player who asked
        int Trophies = 0;
        std::string Flag;
    };

    // Shows either the time with its car or the trophies, never both.
    void Setup(const RankMemberInfo& info, bool showTime);
    const RankMemberInfo& MemberInfo() const { return _info; }

    Ref<Label> place, name, time, trophies, carLevel;
    Ref<Picture> flag, car;
    Ref<Graphic> nameBg, placeBg;
    Ref<SceneObject> timeGroup, trophyGroup;
    Color _playerNameBgColor = theme::Colors::Accent;
    Color _1placeBgColor = Color::Hex(0xFFD23F);
    Color _2placeBgColor = Color::Hex(0xC9D3E3);
    Color _3placeBgColor = Color::Hex(0xD9935B);

private:
    RankMemberInfo _info;
};

void BuildRankItem(RankItem& item);

/// One tab: the trophies, or a track.
class RankingTabItem final : public UIComponent {
public:
    UniqueId TrackId() const { return _track ? _track->id : UniqueId::Empty; }
    void Setup(std::shared_ptr<const TrackData> track);
    // Only reports the click; the tab looks selected once SelectTab calls SetState.
    void Clicked() { OnTabSelected(TrackId()); }
    void SetState(bool active);

    Event<UniqueId> OnTabSelected;
    Ref<Button> button;
    Ref<Picture> thumbnail;

private:
    std::shared_ptr<const TrackData> _track;
};

void BuildRankingTabItem(RankingTabItem& tab);

/// The best times on each track, with the trophy ranking first.
class TimeRankingView final : public AView<TimeRankingModel> {
public:
    using TimeRankings = OrderedMap<UniqueId, RankList<TimeRankingResponse::RankMember>>;

    void Setup(const TimeRankingModel& model) override;
    void SetInfo(const TimeRankings& timeRankings,
                 const RankList<TrophyRankingResponse::RankMember>& trophyRanking);
    void SelectTab(UniqueId tabId);
    void CloseClicked() { OnClosed(); }
    // Passes a tab's click on without switching, which leaves room for a listener to add a sound
    // first.
    void TabSelected(UniqueId id) { OnTabSelected(id); }

    const std::vector<Ref<RankingTabItem>>& Tabs() const { return _tabs; }
    // Valid only for a tab that SetInfo has filled.
    const std::vector<Ref<RankItem>>& Rows(UniqueId tab) const { return _rankings.at(tab); }

    Event<> OnClosed;
    Event<UniqueId> OnTabSelected;

    Ref<UIRect> tabsContent, rowsContent;
    Ref<RankItem> _localPlayerRankItem;
    Ref<SceneObject> _localPlayerGroup, loadingPanel;
    Ref<RankingTabItem> _trophiesTab;
    Ref<Label> _title;  ///< names what the selected tab ranks

    static constexpr std::string_view TimesTitleKey = "time_ranking.title";
    static constexpr std::string_view TrophiesTitleKey = "time_ranking.trophies_title";

private:
    std::string GetFlag(UniqueId flagId) const;

    TimeRankingModel _model;
    std::vector<Ref<RankingTabItem>> _tabs;
    // Rows of all tabs, which share rowsContent as their parent; only those of the selected tab
    // are active.
    OrderedMap<UniqueId, std::vector<Ref<RankItem>>> _rankings;
    // Holds nullopt where the reply had no entry for the player.
    OrderedMap<UniqueId, std::optional<RankItem::RankMemberInfo>> _localPlayerInfo;
    // Apart from the controller's subscriptions, because Setup renews these with the tabs.
    Subscriptions _tabSubscriptions;
};

void BuildTimeRankingView(TimeRankingView& view);

class ITimeRankingController {
public:
    virtual ~ITimeRankingController() = default;
    virtual void Setup(GameContext& gameContext) = 0;
};

/// Loads both rankings and shows them, or closes when either cannot be had.
class TimeRankingController final : public AViewController<TimeRankingView>, public ITimeRankingController {
public:
    TimeRankingController(GameContext& gameContext, UIContext& uiContext);

    /// Starts loading, which needs the controller to be shared already.
    void Init() override;
    void Setup(GameContext& gameContext) override;

private:
    void RegisterViewEvents() override;
    void OnClosed();
    Task<> RequestRanking();

    GameContext& _gameContext;
};

}  // namespace velkor
