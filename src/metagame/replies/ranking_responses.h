/*
 * Data for three kinds of ranking replies, built around the shared RankList template. Each
 * response declares its own RankMember with the columns its board needs and puts it in a RankList:
 * one optional list, one plain list, or a map of lists. Fields walks from the response through the
 * list to the rows, passing each member with its wire name to the visitor, so a new column needs
 * both a member and a line in Fields.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/ordered_map.h"
#include "foundation/unique_id.h"

namespace velkor {

/// The top of a ranking, and the row of the player who asked.
template <class RankMember>
struct RankList {
    // RankMember has to bring its own Fields, as the visitor is handed whole rows.
    std::vector<RankMember> members;
    // Kept apart from members, so the asking player's row can be sent even when they stand below
    // the top. None when there is no such row.
    std::optional<RankMember> requestor;

    void Fields(auto& field) {
        field("Members", members);
        field("Requestor", requestor);
    }
};

/// A leaderboard of leagues, cars or tracks.
struct LeaderboardResponse {
    // The widest row of the three, as one type serves boards of different kinds. A column that a
    // board doesn't fill keeps its default, so a zero time or power may mean that it doesn't
    // apply.
    struct RankMember {
        std::string name;
        bool isRequestor = false;
        int position = 0;
        int trophies = 0;
        UniqueId flag;
        float positionPercentage = 0.0f;
        UniqueId profileImage;
        int power = 0;
        UniqueId car;
        float time = 0.0f;
        UniqueId publicId;

        void Fields(auto& field) {
            field("Name", name);
            field("IsRequestor", isRequestor);
            field("Position", position);
            field("Trophies", trophies);
            field("Flag", flag);
            field("PositionPercentage", positionPercentage);
            field("ProfileImage", profileImage);
            field("Power", power);
            field("Car", car);
            field("Time", time);
            field("PublicId", publicId);
        }
    };

    std::string code;
    std::string msg;
    std::optional<RankList<RankMember>> rankingInfo;  ///< none: no board to show, not even the player's row

    void Fields(auto& field) {
        field("Code", code);
        field("Msg", msg);
        field("RankingInfo", rankingInfo);
    }
};

/// The players with the most trophies.
struct TrophyRankingResponse {
    // A separate type from the other RankMember structs despite the shared name; only the
    // enclosing response tells them apart.
    struct RankMember {
        std::string name;
        bool isRequestor = false;
        int position = 0;
        int trophies = 0;
        UniqueId flag;

        void Fields(auto& field) {
            field("Name", name);
            field("IsRequestor", isRequestor);
            field("Position", position);
            field("Trophies", trophies);
            field("Flag", flag);
        }
    };

    std::string code;
    std::string msg;
    // Not optional, unlike rankingInfo above: a reply without rows is an empty list here, not a
    // missing one.
    RankList<RankMember> ranking;

    void Fields(auto& field) {
        field("Code", code);
        field("Msg", msg);
        field("Ranking", ranking);
    }
};

/// The best times, by track.
struct TimeRankingResponse {
    struct RankMember {
        std::string name;
        bool isRequestor = false;
        int position = 0;
        UniqueId car;
        int carLevel = 0;
        float time = 0.0f;
        UniqueId flag;

        void Fields(auto& field) {
            field("Name", name);
            field("IsRequestor", isRequestor);
            field("Position", position);
            field("Car", car);
            field("CarLevel", carLevel);
            field("Time", time);
            field("Flag", flag);
        }
    };

    std::string code;
    std::string msg;
    // One list for each track id, so the player who asked can have a row of their own on each
    // track.
    OrderedMap<UniqueId, RankList<RankMember>> rankings;

    void Fields(auto& field) {
        field("Code", code);
        field("Msg", msg);
        field("Rankings", rankings);
    }
};

}  // namespace velkor
