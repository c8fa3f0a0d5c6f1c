#pragma once

#include <optional>
#include <string>
#include <vector>

#include "metagame/profile/profile_record.h"

namespace velkor {

/// A race that the player was matched to and that is not over yet, as the backend holds it when they sign
/// in: whether their record holds its fee yet, which the backend takes once every racer is in, or with the
/// report of a race that ended before.
struct RaceUnderWay {
    UniqueId matchId;
    UniqueId carId;  ///< the car that the match took
    bool feeTaken = false;

    bool operator==(const RaceUnderWay&) const = default;

    void Fields(auto& field) {
        field("MatchID", matchId);
        field("CarID", carId);
        field("FeeTaken", feeTaken);
    }
};

/// The player's record as signing in brings it, and beside it the access token that the game signs in with
/// the next time, in the record's object on the wire. The token belongs to the sign-in, not to the player's
/// progress: the backend keeps only its hash, with the player's row, and the game keeps it in its keychain.
/// So do the races under way, which the backend keeps with the player's row, apart from the record.
struct SignedInProfile : ProfileRecord {
    UniqueId accessToken;  ///< a secret: never log it
    std::vector<RaceUnderWay> racesUnderWay;

    bool operator==(const SignedInProfile&) const = default;

    void Fields(auto& field) {
        field("AccessToken", accessToken);
        field("RacesUnderWay", racesUnderWay);
        ProfileRecord::Fields(field);
    }
};

/// The signed-in player, as the server sends them: their record, wrapped for the wire.
struct ProfileResponse {
    using WalletResposne = ProfileRecord::WalletResposne;
    using ServiceResponse = ProfileRecord::ServiceResponse;
    using CarResponse = ProfileRecord::CarResponse;
    using CustomizationResponse = ProfileRecord::CustomizationResponse;
    using ProfileMetadata = ProfileRecord::ProfileMetadata;
    using TrophiesPerCarResponse = ProfileRecord::TrophiesPerCarResponse;
    using TrophiesResponse = ProfileRecord::TrophiesResponse;
    using FTUEProfile = ProfileRecord::FTUEProfile;
    using WinStreak = ProfileRecord::WinStreak;
    using CarStat = ProfileRecord::CarStat;
    using PlayerStats = ProfileRecord::PlayerStats;
    using RaceHistoryCarEntry = ProfileRecord::RaceHistoryCarEntry;
    using RaceHistoryEntry = ProfileRecord::RaceHistoryEntry;
    using PiggyBankResponse = ProfileRecord::PiggyBankResponse;
    using PrivateProfile = ProfileRecord;

    std::string code;
    std::string msg;
    SignedInProfile profile;

    void Fields(auto& field) {
        field("Code", code);
        field("Msg", msg);
        field("Profile", profile);
    }
};

/// What anybody may see of a player.
struct PublicProfileResponse {
    struct PublicProfile {
        std::string playerName;
        UniqueId publicId;
        std::vector<ProfileResponse::CarResponse> cars;
        UniqueId flagId;
        UniqueId profileImageId;
        ProfileResponse::TrophiesResponse playerTrophies;
        ProfileResponse::PlayerStats stats;
        std::vector<ProfileResponse::RaceHistoryEntry> recentMatches;

        void Fields(auto& field) {
            field("PlayerName", playerName);
            field("PublicId", publicId);
            field("Cars", cars);
            field("FlagId", flagId);
            field("ProfileImageId", profileImageId);
            field("PlayerTrophies", playerTrophies);
            field("Stats", stats);
            field("RecentMatches", recentMatches);
        }
    };

    std::string code;
    std::string msg;
    PublicProfile profile;

    /// What anybody may see of this player.
    static PublicProfileResponse Of(const ProfileResponse::PrivateProfile& player) {
        return {"200",
                "",
                {player.name.value_or(""), player.publicId, player.cars, player.flagId, player.profileImageId,
                 player.playerTrophies, player.stats, player.recentMatches}};
    }

    void Fields(auto& field) {
        field("Code", code);
        field("Msg", msg);
        field("Profile", profile);
    }
};

}  // namespace velkor
