#include "progression/leagues/league_top_item.h"

#include <algorithm>

#include "ui/widgets/controls/drag_relay.h"

namespace velkor {
namespace {

constexpr float RightOffsetWidths = 1.1f;  ///< how far before the league's end the banner stops riding
constexpr float TitleWidth = 200.0f;       ///< "Diamond League III" on two lines, in either language

float WorldX(const Ref<UIRect>& rect) {
    return rect ? rect->WorldPosition().x : 0.0f;
}

}  // namespace

void LeagueTopItem::Setup(const LeagueTopModel& model) {
    _title = model.LeagueTitle;
    _subLeagues = model.SubLeagues;
    _subLeaguesThreshold = model.SubLeaguesThreshold;
    _currentSubLeague = 0;
    _leagueView->Setup(model.Icon, _subLeagues[0], false, -1);
    _leagueTitle->SetText(fmt::format("{} {}", _title, _subLeagues[0]));
    _minT = model.MinT;
    _maxT = model.MaxT;
    // Its width is that of the title it has just been given.
    GetRect().RebuildLayout();
    _startX = GetRect().WorldPosition().x;
    CalculateLeftMinX();
    CalculateWidth();
    SetStartState();
}

void LeagueTopItem::CalculateLeftMinX() {
    const UIRect* root = &GetRect();
    while (root->ParentRect()) root = root->ParentRect();
    _leftMinX = root->WorldCorners()[0].x;
}

void LeagueTopItem::CalculateWidth() {
    const auto corners = GetRect().WorldCorners();
    _widthInWorldSpace = corners[2].x - corners[0].x;
}

float LeagueTopItem::MaxXWithOffset() const {
    return WorldX(_maxT) - RightOffsetWidths * _widthInWorldSpace;
}

void LeagueTopItem::SetStartState() {
    if (_startX < WorldX(_minT)) {
        _state = State::Left;
    } else if (_startX > MaxXWithOffset()) {
        _state = State::Right;
    } else {
        _state = State::Center;
    }
}

void LeagueTopItem::OnUpdate() {
    if (!_minT || !_maxT) return;  // a banner of no road stays where it was put
    UIRect& rect = GetRect();
    float x = rect.WorldPosition().x;
    switch (_state) {
        case State::Center: {
            x = _startX;
            SetStartState();
            int passed = 0;
            for (int i = 0; i < std::ssize(_subLeaguesThreshold); ++i)
                if (WorldX(_subLeaguesThreshold[i]) < _startX) passed = i;
            if (passed != _currentSubLeague) ShowSubLeague(passed);
            break;
        }
        case State::Right:
            x = MaxXWithOffset();
            if (x > _startX) _state = State::Center;
            break;
        case State::Left:
            x = WorldX(_minT);
            if (x < _startX) _state = State::Center;
            break;
    }
    if (_widthInWorldSpace > 0.0f && _canvasGroup)
        _canvasGroup->SetAlpha((x - 0.5f * _widthInWorldSpace - _leftMinX) / _widthInWorldSpace);
    rect.SetWorldPosition({x, rect.WorldPosition().y});
}

void LeagueTopItem::ShowSubLeague(int index) {
    _currentSubLeague = index;
    _leagueView->UpdateSubLeague(_subLeagues[index]);
    _leagueTitle->SetText(fmt::format("{} {}", _title, _subLeagues[index]));
}

void BuildLeagueTopItem(LeagueTopItem& item) {
    using namespace theme;
    // Narrow enough to be read in full where it is pinned, over the present total a quarter of the screen in
    // from the left: it fades once less than one and a half of its widths from that edge. A long title wraps.
    Compose(item, Row(Gap::Tiny, Widget(BuildLeagueView).Into(item._leagueView),
                      Heading().FontSize(TextSize::Body).Wrapping().Width(TitleWidth).Into(item._leagueTitle))
                      .Padding(Gap::Small, Gap::Tiny)
                      .Background(Colors::Glass)
                      .Leaning()
                      .Opacity()
                      .Into(item._canvasGroup)
                      .OnClick(item, &LeagueTopItem::Pressed));
    auto& drags = item.Owner().AddComponent<DragRelay>();
    drags.Began.Connect([&item](const PointerEvent& event) { item.BeginDragged(event); });
    drags.Dragged.Connect([&item](const PointerEvent& event) { item.Dragged(event); });
    drags.Ended.Connect([&item](const PointerEvent& event) { item.EndDragged(event); });
}

}  // namespace velkor
