#pragma once

#include <array>
#include <string>

#include "engine/canvas/controls/pointer_handler.h"
#include "progression/leagues/league_view.h"

namespace velkor {

/// The banner of a league on the trophy road. It stays pinned where it was set up while the road scrolls
/// through its league, rides along with the league's first marker before that and with its end after, and
/// names the sub-league whose marker has passed it last.
class LeagueTopItem final : public UIComponent {
public:
    enum class State { Left, Right, Center };

    struct LeagueTopModel {
        std::string Icon;
        std::array<std::string, 3> SubLeagues;
        std::array<Ref<UIRect>, 3> SubLeaguesThreshold;
        std::string LeagueTitle;
        Ref<UIRect> MinT;  ///< the league's first sub-league marker
        Ref<UIRect> MaxT;  ///< the next league's first marker, or the road's last item
    };

    void Setup(const LeagueTopModel& model);
    void CalculateLeftMinX();
    void CalculateWidth();
    float MaxXWithOffset() const;
    void SetStartState();
    State GetState() const { return _state; }
    int CurrentSubLeague() const { return _currentSubLeague; }

    void Pressed() { OnPressed(); }
    /// A drag begun on the banner belongs to the road that it lies on.
    void Dragged(const PointerEvent& event) { OnDrag(event); }
    void BeginDragged(const PointerEvent& event) { OnBeginDrag(event); }
    void EndDragged(const PointerEvent& event) { OnEndDrag(event); }

    Event<> OnPressed;
    Event<const PointerEvent&> OnDrag, OnBeginDrag, OnEndDrag;

    Ref<LeagueView> _leagueView;
    Ref<Label> _leagueTitle;
    Ref<UIGroup> _canvasGroup;

private:
    void OnUpdate() override;
    void ShowSubLeague(int index);

    Ref<UIRect> _minT, _maxT;
    float _startX = 0.0f;
    float _widthInWorldSpace = 0.0f;
    std::array<std::string, 3> _subLeagues;
    std::array<Ref<UIRect>, 3> _subLeaguesThreshold;
    int _currentSubLeague = 0;
    float _leftMinX = 0.0f;
    std::string _title;
    State _state = State::Center;
};

void BuildLeagueTopItem(LeagueTopItem& item);

}  // namespace velkor
