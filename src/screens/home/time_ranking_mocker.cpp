/*
 * Takes the controller's part for a time ranking view below its owner: it sets the view up,
 * switches tabs without a sound, and after a delay passes it rankings read from a JSON asset.
 */
#include "screens/home/time_ranking_mocker.h"

#include "data/config_database.h"
#include "engine/io/content.h"
#include "engine/io/json_mapping.h"
#include "engine/scene/waits.h"

namespace velkor {
namespace {

constexpr double FillDelaySeconds = 2.0;

struct MockedRankings {
    TimeRankingView::TimeRankings rankings;
    RankList<TrophyRankingResponse::RankMember> ranking;

    void Fields(auto& field) {
        field("Rankings", rankings);
        field("Ranking", ranking);
    }
};

}  // namespace

void TimeRankingMocker::OnStart() {
    TimeRankingView* view = Owner().GetComponentInChildren<TimeRankingView>(Inactive::Include);
    if (!view) return;
    const ConfigDatabase& database = *ConfigDatabase::Instance();
    // Done at once, so that the spinner shows until FillLater calls SetInfo.
    view->Setup({&database.Tracks(), &database.Cars(), &database.Flags()});
    _tabSelected = view->OnTabSelected.Subscribe([view](UniqueId id) { view->SelectTab(id); });
    StartRoutine(FillLater(*view));
}

Routine TimeRankingMocker::FillLater(TimeRankingView& view) {
    // Read before the wait, which leaves only SetInfo for afterwards.
    const auto mocked = FromJsonText<MockedRankings>(Content::Read(_replyAsset));
    co_await Seconds(FillDelaySeconds);
    view.SetInfo(mocked.rankings, mocked.ranking);
}

}  // namespace velkor
