#pragma once

#include <string>

#include "screens/home/time_ranking.h"

namespace velkor {

/// Fills a time ranking from a reply written by hand, two seconds after it wakes, to try the screen without
/// a server. Its view is among its children.
class TimeRankingMocker final : public Component {
public:
    explicit TimeRankingMocker(std::string replyAsset = "mocks/TimeRankingMock.json")
        : _replyAsset(std::move(replyAsset)) {}

protected:
    void OnStart() override;

private:
    Routine FillLater(TimeRankingView& view);

    std::string _replyAsset;
    Subscription _tabSelected;
};

}  // namespace velkor
