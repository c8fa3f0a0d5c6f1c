#pragma once

#include <array>
#include <string>

#include "data/injection/configured_asset.h"
#include "foundation/text/localizer.h"

namespace velkor {

struct LeagueConfig {
    static constexpr std::string_view TypeName = "LeagueConfig";

    int league = 0;    ///< counted from 0; three in a row share a title
    int trophies = 0;  ///< from which a player is in it

    void Fields(auto& field) {
        field("league", league);
        field("trophies", trophies);
    }
};

/// A rank that a player's total trophies earn.
struct LeagueData : ConfiguredAsset<LeagueConfig> {
    std::string titleKey;
    std::string icon;                   ///< sprite name
    std::string leagueUnlockAnimation;  ///< template name; empty for none

    std::string Title() const { return LocalizedText(titleKey); }

    std::string SubLeague() const {
        constexpr std::array Numerals = {"I", "II", "III"};
        const int index = config->league % static_cast<int>(Numerals.size());
        return index < 0 ? "" : Numerals[index];
    }

    void Fields(auto& field) {
        field("id", id);
        field("titleKey", titleKey);
        field("icon", icon);
        field("leagueUnlockAnimation", leagueUnlockAnimation);
    }
};

}  // namespace velkor
