#pragma once

#include <string>

#include "ui/theme/theme.h"

namespace velkor {

/// The badge of a league: its icon with the sub-league over it, a glow once reached, and its threshold.
class LeagueView final : public UIComponent {
public:
    /// `trophies` -1 hides the threshold.
    void Setup(std::string_view icon, std::string_view subLeague, bool glow, int trophies);
    void UpdateSubLeague(std::string_view subLeague);

    int MinTrophies() const { return _minTrophies; }

    Ref<Picture> _icon;
    Ref<Graphic> _glow;
    Ref<Label> _subLeague, _trophies;

private:
    int _minTrophies = -1;
};

/// The badge at the size of a top-bar counter or a table row.
void BuildLeagueView(LeagueView& view);
/// The badge as the trophy road shows it, large and with room for its threshold.
void BuildLargeLeagueView(LeagueView& view);

/// What a league shows the moment the trophy bar reaches it.
class LeagueUpAnimationView final : public UIComponent {
public:
    void Setup(std::string_view title);

    Ref<Label> _title;  ///< may be missing from a template
};

void BuildLeagueUpAnimationView(LeagueUpAnimationView& view);

}  // namespace velkor
