#include "progression/trophy_road/trophy_road_view.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas.h"
#include "engine/scene/templates.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "foundation/text/formatting.h"
#include "progression/leagues/league_top_item.h"
#include "progression/leagues/league_view.h"
#include "progression/trophy_road/self_destroy_after_timeline.h"
#include "progression/trophy_road/trophy_road_reward_view.h"
#include "ui/widgets/scroll_to_center.h"

namespace velkor {
namespace {

using namespace theme;

constexpr float ContentWidth = 1600.0f;  ///< at creation; each step takes a quarter of it
constexpr float RoadInset = 240.0f;      ///< between the content's ends and the bar's
constexpr float BarHeight = 28.0f;
constexpr float BarHeightShare = 0.3f;  ///< of the road's height, from its bottom
constexpr float RewardRise = 4.0f;      ///< from the bar's top to a card's line
constexpr float LeagueDrop = 28.0f;     ///< from the bar's bottom to a badge
constexpr float DividerHeight = 760.0f;
constexpr float LeagueUpSeconds = 2.4f;
/// arrivals waiting behind the one on screen, at most
constexpr size_t MostLeaguesDue = 2;
constexpr size_t SubLeagues = 3;

void Float(UIRect& rect, Vector2 anchor, Vector2 pivot, Vector2 position) {
    rect.SetFloating(true);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetPosition(position);
}

/// A bar across the content, its ends `RoadInset` in from the content's.
Node Bar(Color color, Color track, Ref<Slider>& into) {
    return ProgressBar(color, BarHeight, track).Into(into).Do([](UIRect& rect) {
        rect.SetFloating(true);
        rect.SetAnchors({0.0f, BarHeightShare}, {1.0f, BarHeightShare});
        rect.SetPivot(Anchor::Center);
        rect.SetFit(UIAxis::Horizontal, false);
        rect.SetFit(UIAxis::Vertical, false);
        rect.SetExtent({-2.0f * RoadInset, BarHeight});
        rect.SetPosition({});
    });
}

/// A number that rides on the end of a bar.
Node TrophiesPanel(Ref<Label>& number, Color color, Color ink, float size) {
    return Pill(Gap::Tiny, Icon("icons/trophy", size), Digits(size).Tint(ink).Into(number))
        .Padding({Gap::Small, Gap::Medium, Gap::Tiny, Gap::Tiny})
        .Background(color, Infinity);
}

/// At one end of the road, on the bar's level; `side` is 0 for the left and 1 for the right.
Node Arrow(const char* glyph, void (TrophyRoadView::*clicked)(), TrophyRoadView& view, float side) {
    const Node gift = Icon("glyph/redeem", 40);
    const Node arrow = Icon(glyph, 48);
    return StyledButton(ButtonKind::Accent,
                        side == 0.0f ? std::vector{arrow, gift} : std::vector{gift, arrow})
        .Named(side == 0.0f ? "TrophyRoad.Left" : "TrophyRoad.Right")
        .MinWidth(0.0f)
        .Height(TouchSize)
        // In the road's top corners, beside the league banner: on the bar's line it would cover the ends of
        // the cards and their "tap to collect".
        .At({side, 1.0f})
        .Pivot({side, 1.0f})
        .OnClick(view, clicked);
}

}  // namespace

TrophyRoadView::TrophyRoadView() : curve(Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f)) {}

void TrophyRoadView::Dismiss() {
    _currentScroll = _scrollRect->NormalizedPosition().x;
    IView::Dismiss();
}

UIRect* TrophyRoadView::FirstAvailableRewardRect() const {
    for (const auto& reward : _rewards) {
        if (reward->CanCollect()) return &reward->RectT();
    }
    return nullptr;
}

void TrophyRoadView::ForceScrollTo(UIRect& rect) {
    ScrollToCenter(*_scrollRect, rect);
}

void TrophyRoadView::ClickedRewardLeft() {
    OnClickedRewardLeft();
    if (UIRect* first = FirstAvailableRewardRect()) ForceScrollTo(*first);
}

void TrophyRoadView::ClickedRewardRight() {
    OnClickedRewardRight();
    for (auto reward = _rewards.rbegin(); reward != _rewards.rend(); ++reward) {
        if ((*reward)->CanCollect()) return ForceScrollTo((*reward)->RectT());
    }
}

void TrophyRoadView::OnDrag(const PointerEvent& event) {
    _scrollRect->OnDrag(event);
}

void TrophyRoadView::OnBeginDrag(const PointerEvent& event) {
    _scrollRect->OnDragBegin(event);
}

void TrophyRoadView::OnEndDrag(const PointerEvent& event) {
    _scrollRect->OnDragEnd(event);
}

void TrophyRoadView::SetBlockerPanel(bool enable) {
    _blockerPanel->SetActive(enable);
}

void TrophyRoadView::DestroyGeneratedItems() {
    for (const auto& reward : _rewards) reward->Owner().Destroy();
    for (const auto& league : _leagues) league->Owner().Destroy();
    for (const auto& top : _leagueTops) top->Owner().Destroy();
    for (const auto& divider : _dividers) divider->Destroy();
    for (const auto& animation : _leagueAnimations) {
        if (animation) animation->Destroy();
    }
    _rewards.clear();
    _leagues.clear();
    _leagueTops.clear();
    _dividers.clear();
    _leagueAnimations.clear();
    _leaguesDue.clear();
    _leagueAnimationLeft = 0.0f;
}

void TrophyRoadView::Setup(const TrophyRoadModel& model) {
    // Built again while on screen, after a reconnect, the road stays where the player has scrolled it.
    if (Owner().IsActive()) _currentScroll = _scrollRect->NormalizedPosition().x;
    DestroyGeneratedItems();
    SetBlockerPanel(false);

    _steps.clear();
    for (const auto& reward : model.RewardItems) _steps.push_back(reward.Trophies);
    _leagueItems.clear();
    for (const auto& league : model.LeagueItems) {
        _leagueItems.emplace_back(league, model.LastTimeTrophies >= league.Trophies);
        if (std::ranges::count(_steps, league.Trophies) == 0) _steps.push_back(league.Trophies);
    }
    std::ranges::stable_sort(_steps);

    _rewards.reserve(model.RewardItems.size());
    _leagues.reserve(model.LeagueItems.size());
    _lastTimeTrophies = model.LastTimeTrophies;
    _targetTrophies = model.CurrentTrophies;
    _animationTime = _animationTimer = std::clamp(
        static_cast<float>(std::abs(model.CurrentTrophies - model.LastTimeTrophies)) * SecondsPerTrophy, 0.0f,
        LongestAnimation);
    _currentTrophies->SetText(Utils::FormatNumber(model.LastTimeTrophies));
    _maxTrophies->SetText(Utils::FormatNumber(model.MaxTrophies));

    const int steps = static_cast<int>(_steps.size());
    const float range = static_cast<float>(std::max(steps, 1));
    _currentTrophiesSlider->SetRange(0.0f, range);
    _maxTrophiesSlider->SetRange(0.0f, range);
    _contentTransform->SetWidth(range * ContentWidth * 0.25f);
    _stepWidth = (_contentTransform->Width() - 2.0f * RoadInset) / range;

    for (int m = 0; m < steps; ++m) {
        const int v = _steps[static_cast<size_t>(m)];
        const float x = _stepWidth * static_cast<float>(m);
        // Equal thresholds are steps of their own: the k-th of them shows the k-th such reward.
        const int occurrence = static_cast<int>(std::count(_steps.begin(), _steps.begin() + m, v));
        const TrophyRoadModel::RewardItem* reward = nullptr;
        int seen = 0;
        for (const auto& item : model.RewardItems) {
            if (item.Trophies == v && seen++ == occurrence) {
                reward = &item;
                break;
            }
        }
        const auto league =
            occurrence > 0 ? model.LeagueItems.end()
                           : std::ranges::find(model.LeagueItems, v, &TrophyRoadModel::LeagueItem::Trophies);
        const bool hasLeague = league != model.LeagueItems.end();
        if (hasLeague && (league - model.LeagueItems.begin()) % SubLeagues == 0) AddDivider(x);
        if (reward) AddReward(*reward, x);
        if (hasLeague) AddLeague(*league, x, reward == nullptr);
    }
    // The focus point stands this far right of the present total, so the road comes to rest with the total
    // this far left of its middle.
    const float focusOffset = Service<Canvas>().Root().Width() * 0.25f;
    AddLeagueTops(model, -focusOffset);

    _lastTimeValue = ValueFor(static_cast<float>(model.LastTimeTrophies));
    _targetValue = ValueFor(static_cast<float>(model.CurrentTrophies));
    _currentTrophiesSlider->SetValue(_lastTimeValue);
    _maxTrophiesSlider->SetValue(ValueFor(static_cast<float>(model.MaxTrophies)));
    _maxTrophiesPanel->Owner().SetActive(model.MaxTrophies > model.CurrentTrophies);

    _focusPoint->SetPosition({focusOffset, 0.0f});
    PlacePanel(*_maxTrophiesPanel, *_maxTrophiesSlider);
    PlacePanel(*_currentTrophiesPanel, *_currentTrophiesSlider);
    if (_animationTimer > 0.0f || _currentScroll < 0.0f) {
        ForceScrollTo(*_focusPoint);
    } else {
        _scrollRect->SetNormalizedPosition({_currentScroll, 1.0f});
    }
}

float TrophyRoadView::ValueFor(float trophies) const {
    if (_steps.empty()) return 0.0f;
    // From the last step below the total, whether a reward's or a league's; the first when none is below.
    size_t k = 0;
    for (size_t m = 0; m < _steps.size(); ++m) {
        if (static_cast<float>(_steps[m]) < trophies) k = m;
    }
    const float from = static_cast<float>(_steps[k]);
    // Past the last step the bar goes on as far as the step before it was wide.
    float span = 0.0f;
    if (k + 1 < _steps.size()) {
        span = static_cast<float>(_steps[k + 1]) - from;
    } else if (k > 0) {
        span = from - static_cast<float>(_steps[k - 1]);
    }
    const float fraction = span > 0.0f ? std::clamp((trophies - from) / span, 0.0f, 1.0f) : 0.0f;
    return static_cast<float>(k) + fraction;
}

void TrophyRoadView::AddReward(const TrophyRoadModel::RewardItem& item, float x) {
    ATrophyRoadRewardView& reward = SpawnTrophyRoadRewardItem(_currentTrophiesSlider->GetRect(), item);
    Float(reward.GetRect(), Anchor::Left, Anchor::Bottom, {x, BarHeight / 2.0f + RewardRise});
    reward.OnColllect.Connect([this](UniqueId id) { Collect(id); });
    reward.OnShowTip.Connect([this](UniqueId id) { ShowPrizeTip(id); });
    _rewards.emplace_back(reward);
}

void TrophyRoadView::AddLeague(const TrophyRoadModel::LeagueItem& league, float x, bool showNumber) {
    LeagueView& marker = Spawn(_currentTrophiesSlider->GetRect(), BuildLargeLeagueView);
    Float(marker.GetRect(), Anchor::Left, Anchor::Top, {x, -BarHeight / 2.0f - LeagueDrop});
    marker.Setup(league.Icon, league.SubLeague, _targetTrophies >= league.Trophies,
                 showNumber ? league.Trophies : -1);
    _leagues.emplace_back(marker);
}

void TrophyRoadView::AddDivider(float x) {
    UIRect& divider = Node("LeagueDivider").Build(_currentTrophiesSlider->GetRect());
    Block(Colors::Accent.WithAlpha(0.25f)).ApplyTo(divider);
    // At the league's own step, behind its marker: half a step off, it told a boundary some trophies away,
    // and the first league's stood past the road's start.
    Float(divider, Anchor::Left, Anchor::Center, {x, 0.0f});
    divider.SetFit(UIAxis::Horizontal, false);
    divider.SetFit(UIAxis::Vertical, false);
    divider.SetSize({4.0f, DividerHeight});
    _dividers.emplace_back(divider.Owner());
}

void TrophyRoadView::AddLeagueTops(const TrophyRoadModel& model, float pinnedX) {
    for (size_t i = 0; i + SubLeagues <= _leagues.size(); i += SubLeagues) {
        LeagueTopItem& top = Spawn(*_leagueTopParent, BuildLeagueTopItem);
        // Pinned over the place where the present total comes to rest, so that it names the sub-league that
        // the total is in; pinned elsewhere it would name the league of some other stretch of the road.
        Float(top.GetRect(), Anchor::Top, Anchor::Top, {pinnedX, 0.0f});
        top.GetRect().RebuildLayout();
        top.OnPressed.Connect([this] { ShowLeagueTip(); });
        top.OnBeginDrag.Connect([this](const PointerEvent& event) { OnBeginDrag(event); });
        top.OnDrag.Connect([this](const PointerEvent& event) { OnDrag(event); });
        top.OnEndDrag.Connect([this](const PointerEvent& event) { OnEndDrag(event); });
        LeagueTopItem::LeagueTopModel banner{.Icon = model.LeagueItems[i].Icon,
                                             .LeagueTitle = model.LeagueItems[i].Title,
                                             .MinT = _leagues[i]->GetRect()};
        for (size_t s = 0; s < SubLeagues; ++s) {
            banner.SubLeagues[s] = model.LeagueItems[i + s].SubLeague;
            banner.SubLeaguesThreshold[s] = _leagues[i + s]->GetRect();
        }
        if (i + SubLeagues < _leagues.size()) {
            banner.MaxT = _leagues[i + SubLeagues]->GetRect();
        } else if (!_rewards.empty()) {
            banner.MaxT = _rewards.back()->GetRect();
        }
        _scrollRect->GetRect().RebuildLayout();
        top.Setup(banner);
        _leagueTops.emplace_back(top);
    }
}

void TrophyRoadView::PlacePanel(UIRect& panel, const Slider& slider) const {
    const auto corners = slider.GetRect().WorldCorners();
    const float end = Lerp(corners[0].x, corners[3].x, slider.NormalizedValue());
    panel.SetWorldPosition({end, panel.WorldPosition().y});
    panel.BringToFront();
}

void TrophyRoadView::OnLateUpdate() {
    if (_animationTimer > 0.0f) Animate();
    PlayDueLeagueAnimation();
    const auto [left, right] = CheckRewardsAvailable();
    _rewardAvailableLeft->SetActive(left > 0);
    _rewardAvailableRight->SetActive(right > 0);
}

void TrophyRoadView::Animate() {
    _animationTimer -= Time::UnscaledDelta();
    const float a =
        std::clamp(curve.Evaluate(1.0f - std::max(_animationTimer, 0.0f) / _animationTime), 0.0f, 1.0f);
    const float shown = Lerp(static_cast<float>(_lastTimeTrophies), static_cast<float>(_targetTrophies), a);
    // The bar and the count run by the same eased progress, each straight between its own two ends.
    _currentTrophiesSlider->SetValue(Lerp(_lastTimeValue, _targetValue, a));
    PlacePanel(*_currentTrophiesPanel, *_currentTrophiesSlider);
    _currentTrophies->SetText(Utils::FormatNumber(std::lround(shown)));
    for (const auto& reward : _rewards) {
        if (!reward->Unlocked() && static_cast<float>(reward->Trophies()) <= shown)
            reward->UpdateUnlock(true);
    }
    for (auto& [league, shownAlready] : _leagueItems) {
        if (shownAlready || static_cast<float>(league.Trophies) > shown) continue;
        shownAlready = true;
        if (league.LeagueAnimation.empty()) continue;
        // A bar that runs past many leagues, on a first visit, names the latest few rather than keep the
        // road waiting for each.
        if (_leaguesDue.size() == MostLeaguesDue) _leaguesDue.pop_front();
        _leaguesDue.push_back(league);
    }
    ForceScrollTo(*_focusPoint);
}

void TrophyRoadView::PlayDueLeagueAnimation() {
    _leagueAnimationLeft = std::max(_leagueAnimationLeft - Time::UnscaledDelta(), 0.0f);
    // A bar that passes several leagues at once shows each arrival in turn, none over another.
    if (_leagueAnimationLeft > 0.0f || _leaguesDue.empty()) return;
    const TrophyRoadModel::LeagueItem league = std::move(_leaguesDue.front());
    _leaguesDue.pop_front();
    std::erase_if(_leagueAnimations, [](const Ref<SceneObject>& animation) { return !animation; });
    auto& animation =
        Service<Templates>().Instantiate<LeagueUpAnimationView>(league.LeagueAnimation, &Owner());
    animation.GetRect().SetScale(1.0f);
    Float(animation.GetRect(), Anchor::Center, Anchor::Center, {});
    // It plays over the league's banner at the top of the road, which names the league too, rather than in
    // the middle, where it would hide the prizes that the bar has just reached.
    if (!_leagueTops.empty() && _leagueTops.front()) {
        const auto banner = _leagueTops.front()->GetRect().WorldCorners();
        UIRect& rect = animation.GetRect();
        // Placed where its entrance ends, not where it starts from.
        const Vector2 entering = rect.Shift();
        rect.SetShift({});
        rect.SetWorldPosition({rect.WorldPosition().x, (banner[0].y + banner[1].y) / 2.0f});
        rect.SetShift(entering);
    }
    animation.Setup(fmt::format("{} {}", league.Title, league.SubLeague));
    animation.Owner().AddComponent<SelfDestroyAfterTimeline>(LeagueUpSeconds);
    _leagueAnimations.emplace_back(animation.Owner());
    _leagueAnimationLeft = LeagueUpSeconds;
}

std::pair<int, int> TrophyRoadView::CheckRewardsAvailable() {
    const auto scrollCorners = _scrollRect->GetRect().WorldCorners();
    int left = 0, right = 0;
    for (const auto& reward : _rewards) {
        if (!reward->CanCollect()) continue;
        const auto rewardCorners = reward->RectT().WorldCorners();
        if (rewardCorners[0].x < scrollCorners[0].x) ++left;
        if (rewardCorners[3].x > scrollCorners[3].x) ++right;
    }
    return {left, right};
}

void BuildTrophyRoadView(TrophyRoadView& view) {
    const Node content =
        Area(Bar(Colors::Accent.WithAlpha(0.45f), Colors::Raised, view._maxTrophiesSlider),
             Bar(Colors::Accent, Color::Clear, view._currentTrophiesSlider),
             // The best total sits on its bar's end, above the bar, clear of the league badges below.
             TrophiesPanel(view._maxTrophies, Colors::Raised, Colors::Muted, TextSize::Caption)
                 .At({0.0f, BarHeightShare}, {0.0f, BarHeight / 2.0f + RewardRise})
                 .Pivot({0.5f, 0.0f})
                 .Into(view._maxTrophiesPanel),
             TrophiesPanel(view._currentTrophies, Colors::Accent, Colors::Ink, TextSize::Body)
                 .At({0.0f, BarHeightShare})
                 .Add(Node("FocusPoint").Size(1.0f).At(Anchor::Center).Into(view._focusPoint))
                 .Into(view._currentTrophiesPanel))
            .Width(ContentWidth)
            .Into(view._contentTransform);
    Page(view,
         Column(
             Gap::Small,
             Row(Gap::Medium, BackButton().OnClick(view, &TrophyRoadView::Back), Title("trophy_road.title")),
             Layers(HorizontalScroll(content).Into(view._scrollRect),
                    Area().Fill().Clipped().Into(view._leagueTopParent),
                    Arrow("glyph/chevron_left", &TrophyRoadView::ClickedRewardLeft, view, 0.0f)
                        .Into(view._rewardAvailableLeft),
                    Arrow("glyph/chevron_right", &TrophyRoadView::ClickedRewardRight, view, 1.0f)
                        .Into(view._rewardAvailableRight))
                 .Grow()),
         Area().Fill(Insets::All(-Gap::Margin)).CatchesPointer().Hidden().Into(view._blockerPanel));
}

}  // namespace velkor
