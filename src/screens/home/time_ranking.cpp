/*
 * Fills a pop-up that ranks players by trophies on one tab and by time on a tab per track. The
 * controller gives the view its asset lists, requests the times and then the trophies, and hands
 * both to SetInfo, which spawns the rows of all tabs in one go. Choosing a tab later only switches
 * rows on and off, with no new request. The empty id means the trophies throughout: as tab id, as
 * map key and in the choice of title. Setup has to come before SetInfo, which appends to the lists
 * that Setup clears and looks names up in the assets it stores.
 */
#include "screens/home/time_ranking.h"

#include <algorithm>

#include "data/config_database.h"
#include "engine/core/log.h"
#include "engine/scene/waits.h"
#include "foundation/text/formatting.h"
#include "metagame/providers/providers.h"
#include "screens/game/view_controller_factory.h"
#include "services/audio/menu_audio_player.h"

namespace velkor {
namespace {

using namespace theme;

// Sorts pointers rather than members, so the vector passed in must outlive the result. The sort is
// stable: positions 2, 1, 2 come out as 1, then the two 2s in the order of the reply.
template <class Member>
std::vector<const Member*> ByPosition(const std::vector<Member>& members) {
    std::vector<const Member*> sorted;
    for (const Member& member : members) sorted.push_back(&member);
    std::ranges::stable_sort(sorted,
                             [](const Member* a, const Member* b) { return a->position < b->position; });
    return sorted;
}

}  // namespace

void RankItem::Setup(const RankMemberInfo& info, bool showTime) {
    // Kept whole because SelectTab later reads PublicId from it to learn whether the player
    // already has a row.
    _info = info;
    place->SetText(Utils::FormatNumber(info.Rank));
    name->SetLiteralText(info.Name);
    flag->SetSprite(info.Flag);
    // Null for any rank but 1 to 3; the backgrounds then keep the colours they have, unless the
    // entry is the player's own.
    const Color* podium = info.Rank == 1   ? &_1placeBgColor
                          : info.Rank == 2 ? &_2placeBgColor
                          : info.Rank == 3 ? &_3placeBgColor
                                           : nullptr;
    // Behind the name the colour is faint, so that the name stays readable on it.
    constexpr float NameShade = 0.35f;
    if (podium) {
        placeBg->SetColor(*podium);
        nameBg->SetColor(podium->WithAlpha(NameShade));
    }
    // Comes after the podium so that it wins: the player at rank 1 gets the player's colour, not
    // that of first place.
    if (info.PublicId) {
        placeBg->SetColor(_playerNameBgColor);
        nameBg->SetColor(_playerNameBgColor.WithAlpha(NameShade));
    }
    // Ink goes with either coloured background, the ordinary text colour with a plain one.
    place->SetColor(podium || info.PublicId ? theme::Colors::Ink : theme::Colors::Text);
    timeGroup->SetActive(showTime);
    trophyGroup->SetActive(!showTime);
    // Writes only the labels of the group that is shown; the other group's labels keep their text,
    // hidden.
    if (showTime) {
        time->SetText(Utils::FormatDecimal(info.Time, 2));
        car->SetSprite(info.SelectedCarThumb);
        carLevel->SetText(info.SelectedCarLevel);
    } else {
        trophies->SetText(Utils::FormatNumber(info.Trophies));
    }
}

void BuildRankItem(RankItem& item) {
    // Into ties each widget to the field that Setup writes through, so a row must be built before
    // it is set up. Both the time and the trophy group are built for every row, and Setup picks
    // one.
    Compose(item,
            Row(Gap::Medium,
                Layers(Block(Colors::Raised).Rounded(PanelRadius).Leaning().Into(item.placeBg),
                       Digits(TextSize::Heading).Centered().Into(item.place))
                    .Size(104.0f, 72.0f),
                Layers(Block(Colors::Panel).Rounded(PanelRadius).Into(item.nameBg),
                       Row(Gap::Small, CountryFlag(56).Into(item.flag), PlayerName().Grow().Into(item.name))
                           .Padding(Gap::Small, 0.0f))
                    .Height(72.0f)
                    .Grow(),
                Row(Gap::Small, Artwork("", {120.0f, 56.0f}).Into(item.car), Caption().Into(item.carLevel),
                    Digits(TextSize::Heading).Into(item.time))
                    .Width(400.0f)
                    .Into(item.timeGroup),
                Row(Gap::Tiny, Icon("icons/trophy", 40), Digits(TextSize::Heading).Into(item.trophies))
                    .Width(200.0f)
                    .Into(item.trophyGroup)));
}

// A null track makes this the trophies' tab: TrackId then gives the empty id and the picture is
// the trophy.
void RankingTabItem::Setup(std::shared_ptr<const TrackData> track) {
    _track = std::move(track);
    thumbnail->SetSprite(_track ? _track->thumbnail : "icons/trophy");
}

void RankingTabItem::SetState(bool active) {
    button->SetSelected(active);
}

void BuildRankingTabItem(RankingTabItem& tab) {
    Compose(tab, StyledButton(ButtonKind::Secondary,
                              {Artwork("icons/trophy", {112.0f, 64.0f}).Into(tab.thumbnail)})
                     .Named("RankingTab")
                     .Into(tab.button)
                     .OnClick(tab, &RankingTabItem::Clicked));
}

void TimeRankingView::Setup(const TimeRankingModel& model) {
    _model = model;
    _tabs.clear();
    _rankings.clear();
    _localPlayerInfo.clear();
    // The trophies' tab is not spawned by SetInfo but lives as long as the view. Without this a
    // second SetInfo would subscribe to it twice, and one click would raise OnTabSelected twice.
    _tabSubscriptions.Clear();
    rowsContent->DestroyChildren();
    // Stays up until SetInfo has filled the rows.
    loadingPanel->SetActive(true);
    _localPlayerGroup->SetActive(false);
}

// An unknown flag falls back to the first one marked as default, and to an empty name if there is
// none.
std::string TimeRankingView::GetFlag(UniqueId flagId) const {
    if (const auto flag = _model.Flags->Get(flagId)) return flag->sprite;
    for (const auto& flag : *_model.Flags)
        if (flag->isDefault) return flag->sprite;
    return {};
}

void TimeRankingView::SetInfo(const TimeRankings& timeRankings,
                              const RankList<TrophyRankingResponse::RankMember>& trophyRanking) {
    _trophiesTab->Setup(nullptr);
    _tabSubscriptions += _trophiesTab->OnTabSelected.Subscribe([this](UniqueId id) { TabSelected(id); });
    // Goes in ahead of the tracks, which makes it the front tab that is selected at the end.
    _tabs.push_back(_trophiesTab);
    const auto trophyInfo = [this](const TrophyRankingResponse::RankMember& member) {
        return RankItem::RankMemberInfo{.Name = member.name,
                                        .Rank = member.position,
                                        .PublicId = member.isRequestor,
                                        .Trophies = member.trophies,
                                        .Flag = GetFlag(member.flag)};
    };
    // The entry is made even for an empty list, so that Rows finds the tab.
    auto& trophyRows = _rankings[UniqueId::Empty];
    for (const auto* member : ByPosition(trophyRanking.members)) {
        RankItem& row = Spawn(*rowsContent, BuildRankItem);
        row.Setup(trophyInfo(*member), false);
        trophyRows.emplace_back(row);
    }
    // The player's own entry comes apart from the members, and may be absent. It is stored either
    // way, and SelectTab decides whether to show it.
    _localPlayerInfo[UniqueId::Empty] =
        trophyRanking.requestor ? std::optional(trophyInfo(*trophyRanking.requestor)) : std::nullopt;
    const auto timeInfo = [this](const TimeRankingResponse::RankMember& member) {
        // A car that the catalogue lacks leaves its row without a picture.
        const auto car = _model.Cars->Get(member.car);
        return RankItem::RankMemberInfo{.Name = member.name,
                                        .Rank = member.position,
                                        .SelectedCarThumb = car ? car->icon : "",
                                        .SelectedCarLevel = fmt::format("Lv. {}", member.carLevel),
                                        .Time = member.time,
                                        .PublicId = member.isRequestor,
                                        .Flag = GetFlag(member.flag)};
    };
    for (const auto& [trackId, list] : timeRankings) {
        RankingTabItem& tab = Spawn(*tabsContent, BuildRankingTabItem);
        // The id should be in the catalogue: a tab without a track reports the empty id and would
        // act as the trophies' tab. RequestRanking drops such ids beforehand.
        tab.Setup(_model.Tracks->Get(trackId));
        _tabSubscriptions += tab.OnTabSelected.Subscribe([this](UniqueId id) { TabSelected(id); });
        _tabs.emplace_back(tab);
        auto& rows = _rankings[trackId];
        for (const auto* member : ByPosition(list.members)) {
            RankItem& row = Spawn(*rowsContent, BuildRankItem);
            row.Setup(timeInfo(*member), true);
            rows.emplace_back(row);
        }
        _localPlayerInfo[trackId] = list.requestor ? std::optional(timeInfo(*list.requestor)) : std::nullopt;
    }
    // Calls SelectTab directly instead of raising OnTabSelected, so the first selection makes no
    // click sound.
    if (!_tabs.empty()) SelectTab(_tabs.front()->TrackId());
    loadingPanel->SetActive(false);
}

void TimeRankingView::SelectTab(UniqueId tabId) {
    for (const auto& tab : _tabs) tab->SetState(tab->TrackId() == tabId);
    // The trophies' tab ranks by trophies, each track's by its best lap.
    _title->SetText(LocalizedText(tabId.IsEmpty() ? TrophiesTitleKey : TimesTitleKey));
    // Set when the chosen tab has a row for the player. With ranks 1 to 50 listed and the player
    // at 57 it stays false, and the separate row shows 57; at rank 12 it turns true and that row
    // is hidden.
    bool listed = false;
    for (const auto& [id, rows] : _rankings) {
        for (const auto& row : rows) {
            row->Owner().SetActive(id == tabId);
            if (id == tabId && row->MemberInfo().PublicId) listed = true;
        }
    }
    const auto own = _localPlayerInfo.find(tabId);
    if (listed || own == _localPlayerInfo.end() || !own->second) {
        _localPlayerGroup->SetActive(false);
        return;
    }
    _localPlayerGroup->SetActive(true);
    _localPlayerRankItem->Setup(*own->second, !tabId.IsEmpty());
}

void BuildTimeRankingView(TimeRankingView& view) {
    // The player's own row sits below the scrolling list, so it stays in view. It is bound twice,
    // as the item to fill and as the object to hide.
    PopUp(view,
          Column(Gap::Medium, Title(std::string(TimeRankingView::TimesTitleKey)).Into(view._title),
                 Row(Gap::Small, Widget(BuildRankingTabItem).Into(view._trophiesTab),
                     HorizontalScroll(Row(Gap::Small).Into(view.tabsContent)).Grow()),
                 Layers(VerticalScroll(Column(Gap::Tiny).Into(view.rowsContent)),
                        Spinner().At(Anchor::Center).Into(view.loadingPanel))
                     .Height(560.0f),
                 Widget(BuildRankItem).Into(view._localPlayerRankItem).Into(view._localPlayerGroup))
              .Width(1400.0f),
          CloseButton().OnClick(view, &TimeRankingView::CloseClicked));
}

auto ViewControllerFactory::CreateTimeRanking() const -> Made<TimeRankingController> {
    return Make<TimeRankingController>();
}

TimeRankingController::TimeRankingController(GameContext& gameContext, UIContext& uiContext)
    : AViewController(uiContext), _gameContext(gameContext) {}

void TimeRankingController::Init() {
    Setup(_gameContext);
}

// The argument goes unused; the context given to the constructor serves instead.
void TimeRankingController::Setup(GameContext&) {
    const ConfigDatabase& database = *_gameContext.configDatabase;
    // The view keeps plain pointers to these lists, so the database must outlive it.
    _view->Setup({&database.Tracks(), &database.Cars(), &database.Flags()});
    // Not awaited: Setup returns while the spinner is still showing.
    RequestRanking();
}

void TimeRankingController::RegisterViewEvents() {
    _subscriptions += _view->OnClosed.Subscribe([this] { OnClosed(); });
    _subscriptions += _view->OnTabSelected.Subscribe([this](UniqueId id) {
        _gameContext.menuAudioPlayer->MainClickMinor();
        _view->SelectTab(id);
    });
}

void TimeRankingController::OnClosed() {
    _gameContext.menuAudioPlayer->MainBack();
    ClosePopUp();
}

Task<> TimeRankingController::RequestRanking() {
    // Holds the controller through all three waits below, so that this stays valid if the player
    // closes the pop-up before a reply comes.
    const auto self = Share(this);
    // Whoever made the screen shows it first: a failure must find it on the stack to close it.
    co_await NextFrame();
    const RankingProvider& ranking = _gameContext.Metagame()->ranking;
    // The requests run one after the other; if this one fails, the trophies are not asked for.
    const auto times = co_await ranking.GetTimeRankings();
    if (times.error) {
        Log::Error("{}", times.error->ToString());
        OnClosed();
        co_return;
    }
    const auto trophies = co_await ranking.GetTrophyRankings();
    if (trophies.error) {
        Log::Error("{}", trophies.error->ToString());
        OnClosed();
        co_return;
    }
    // Tracks that the configuration lacks get no tab. If the reply has tracks A and B and only A
    // is configured, the view shows the trophies and A.
    TimeRankingView::TimeRankings known;
    for (const auto& [trackId, list] : times.record.rankings)
        if (_gameContext.configDatabase->Tracks().Contains(trackId)) known[trackId] = list;
    _view->SetInfo(known, trophies.record.ranking);
}

}  // namespace velkor
