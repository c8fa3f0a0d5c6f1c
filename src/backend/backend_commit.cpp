#include <array>

#include "backend/metagame_backend.h"
#include "backend/player/live_player.h"
#include "backend/storage/player_store.h"
#include "backend/storage/sqlite.h"
#include "backend/storage/stored_fields.h"
#include "data/cars/car_part_item.h"
#include "data/config_database.h"
#include "data/economy/user_wallet.h"
#include "engine/core/log.h"
#include "metagame/profile/player_trophies.h"
#include "metagame/profile/private_profile.h"

namespace velkor {
namespace {

/// Whether the record's cars are those, with those part levels, in that order.
bool SameParts(const PlayerRecord& record, const decltype(LivePlayer::summarizedParts)& parts) {
    const auto& cars = record.profile.cars;
    if (cars.size() != parts.size()) return false;
    for (size_t at = 0; at < cars.size(); ++at) {
        if (cars[at].carId != parts[at].first || cars[at].parts.size() != parts[at].second.size() ||
            !std::ranges::equal(cars[at].parts, parts[at].second,
                                [](const auto& one, const auto& other) { return one == other; }))
            return false;
    }
    return true;
}

void KeepParts(const PlayerRecord& record, decltype(LivePlayer::summarizedParts)& parts) {
    const auto& cars = record.profile.cars;
    parts.resize(cars.size());
    for (size_t at = 0; at < cars.size(); ++at) {
        parts[at].first = cars[at].carId;
        parts[at].second.assign(cars[at].parts.begin(), cars[at].parts.end());
    }
}

}  // namespace

PlayerSummary MetagameBackend::Summarize(const LivePlayer& player) const {
    return Summarize(player.record, *_catalogue);
}

std::span<const size_t> MetagameBackend::SummarizedFields() {
    // Every field of the record that `Summarize` reads, and no other.
    using P = ProfileRecord;
    static const std::array fields = {FieldSet::IndexOf(&P::publicId),       FieldSet::IndexOf(&P::name),
                                      FieldSet::IndexOf(&P::playerTrophies), FieldSet::IndexOf(&P::wallet),
                                      FieldSet::IndexOf(&P::stats),          FieldSet::IndexOf(&P::flagId),
                                      FieldSet::IndexOf(&P::profileImageId), FieldSet::IndexOf(&P::cars)};
    return fields;
}

std::span<const size_t> MetagameBackend::SummarizedCarFields() {
    // Every field of the record that the summary's cars read, and no other.
    static const std::array fields = {FieldSet::IndexOf(&ProfileRecord::playerTrophies),
                                      FieldSet::IndexOf(&ProfileRecord::cars)};
    return fields;
}

PlayerSummary MetagameBackend::Summarize(const PlayerRecord& record, const ConfigDatabase& catalogue,
                                         const PlayerSummary* carsOf) {
    PlayerSummary summary;
    SummarizeInto(record, catalogue, carsOf, summary);
    return summary;
}

void MetagameBackend::SummarizeInto(const PlayerRecord& record, const ConfigDatabase& catalogue,
                                    const PlayerSummary* carsOf, PlayerSummary& summary) {
    summary.publicId = record.profile.publicId;
    if (record.profile.name) {
        summary.name.assign(*record.profile.name);
    } else {
        summary.name.clear();
    }
    summary.trophies =
        PlayerTrophies::Reading(record.profile.playerTrophies, catalogue).GetPlayerTotalTrophies();
    summary.soft = UserWallet::AmountIn(record.profile.wallet.currencies, catalogue.SoftCurrencyData()->id);
    summary.hard = UserWallet::AmountIn(record.profile.wallet.currencies, catalogue.HardCurrencyData()->id);
    summary.races = RaceCount(record.profile);
    summary.flag = record.profile.flagId;
    summary.profileImage = record.profile.profileImageId;
    if (carsOf) {
        if (carsOf != &summary) summary.cars = carsOf->cars;
        return;
    }
    SummarizeCars(record, catalogue, summary);
}

void MetagameBackend::SummarizeCars(const PlayerRecord& record, const ConfigDatabase& catalogue,
                                    PlayerSummary& summary) {
    summary.cars.clear();
    const auto& trophies = record.profile.playerTrophies.trophiesPerCar;
    for (const auto& car : record.profile.cars) {
        const auto model = catalogue.Cars().Get(car.carId);
        if (!model) continue;
        const auto* entry = FindValue(trophies, car.carId);
        summary.cars.push_back(
            {car.carId, entry ? entry->currentTrophies : 0,
             catalogue.GetCarPartsData().GetPower(model->ComputeCarParams(car.parts)),
             CarPartBaseData::Item(model, car.parts).GetCurrentLevel(CarPartIdentifier::master)});
    }
}

void MetagameBackend::SummarizeChanges(const PlayerRecord& record, const PlayerSummary& stored,
                                       std::span<const size_t> changed, bool carsChanged,
                                       PlayerSummary& summary) const {
    // Each column is worked out again only from a field that changed; the rest are as stored.
    static const size_t name = FieldSet::IndexOf(&ProfileRecord::name);
    static const size_t trophies = FieldSet::IndexOf(&ProfileRecord::playerTrophies);
    static const size_t wallet = FieldSet::IndexOf(&ProfileRecord::wallet);
    static const size_t stats = FieldSet::IndexOf(&ProfileRecord::stats);
    const auto touched = [&](size_t field) { return std::ranges::find(changed, field) != changed.end(); };
    summary.publicId = record.profile.publicId;
    if (!touched(name)) {
        summary.name.assign(stored.name);
    } else if (record.profile.name) {
        summary.name.assign(*record.profile.name);
    } else {
        summary.name.clear();
    }
    summary.trophies =
        touched(trophies)
            ? PlayerTrophies::Reading(record.profile.playerTrophies, *_catalogue).GetPlayerTotalTrophies()
            : stored.trophies;
    if (touched(wallet)) {
        summary.soft =
            UserWallet::AmountIn(record.profile.wallet.currencies, _catalogue->SoftCurrencyData()->id);
        summary.hard =
            UserWallet::AmountIn(record.profile.wallet.currencies, _catalogue->HardCurrencyData()->id);
    } else {
        summary.soft = stored.soft;
        summary.hard = stored.hard;
    }
    summary.races = touched(stats) ? RaceCount(record.profile) : stored.races;
    summary.flag = record.profile.flagId;
    summary.profileImage = record.profile.profileImageId;
    if (carsChanged) {
        SummarizeCars(record, *_catalogue, summary);
    } else {
        summary.cars = stored.cars;
    }
}

bool MetagameBackend::CommitChanges() {
    try {
        // None for a player whose summary is as stored, as it is while every field it reads is.
        _summarized.clear();
        for (const auto& player : _changed) {
            const PlayerSummary* stored = player->stored ? &*player->stored : nullptr;
            // The record is compared with what the store holds once, and what differs decides the rest.
            const std::span<const size_t> changed = player->fields.Take(player->record);
            const auto touched = [&](std::span<const size_t> read) {
                return !stored || std::ranges::any_of(changed, [&](size_t field) {
                    return std::ranges::find(read, field) != read.end();
                });
            };
            // Written over a summary of an earlier commit, whose texts and cars keep their room.
            if (_summaries.size() == _summarized.size()) _summaries.emplace_back();
            PlayerSummary& summary = _summaries[_summarized.size()];
            // The cars cost the most to work out, and most changes of the summary are not theirs.
            const bool summarize = touched(SummarizedFields());
            _summarized.push_back(summarize);
            if (summarize) {
                static const size_t trophies = FieldSet::IndexOf(&ProfileRecord::playerTrophies);
                // A car's looks are in its entry too, and feed none of the columns.
                const bool carsChanged =
                    touched(SummarizedCarFields()) &&
                    (touched({&trophies, 1}) || !SameParts(player->record, player->summarizedParts));
                if (stored) {
                    SummarizeChanges(player->record, *stored, changed, carsChanged, summary);
                } else {
                    SummarizeInto(player->record, *_catalogue, nullptr, summary);
                }
                if (carsChanged) KeepParts(player->record, player->summarizedParts);
            }
            _store->Update(player->row, summarize ? summary : *stored, player->fields, changed, stored);
        }
        const int64_t commit = _store->CommitUnsynced();
        // A poll whose changes join a commit that waits for the store's writer makes none of its own.
        _served.commits += commit != _lastCommit;
        _lastCommit = commit;
        // Until the writer has made their commits, these are what a failure takes back.
        std::erase_if(_committing, [this](const auto& entry) { return _store->IsWritten(entry.first); });
        std::erase_if(_committingSessions,
                      [this](const auto& entry) { return _store->IsWritten(entry.first); });
        for (const uint64_t session : _boundSessions) _committingSessions.emplace_back(commit, session);
        _boundSessions.clear();
        _releasing.clear();
        for (size_t at = 0; at < _changed.size(); ++at) {
            LivePlayer& player = *_changed[at];
            _committing.emplace_back(commit, _changed[at]);
            player.changed = false;
            if (_summarized[at]) {
                // Swapped, so that the summary it replaces lends its room to a later commit's.
                if (!player.stored) player.stored.emplace();
                std::swap(*player.stored, _summaries[at]);
            }
            _releasing.push_back(player.row);
        }
        // Cleared rather than taken, to keep their room for the next poll.
        _changed.clear();
        for (const int64_t row : _releasing) Release(row);
        // Players looked up for others (a public profile, a race's results) leave their entries behind.
        if (_live.size() > 2 * _sessions.Size() + 64)
            std::erase_if(_live, [](const auto& entry) { return entry.second.expired(); });
        return true;
    } catch (const StorageError& failure) {
        Log::Error("Cannot commit: {}", failure.what());
    }
    _store->Rollback();
    // This poll was served on top of commits that the writer could not make, or that waited for it and were
    // taken back with this one: whatever was answered on them fails too, and what they wrote is taken back
    // with this poll's. Every other is made by now.
    for (Batch& batch : _unsynced) {
        if (_store->IsLost(batch.commit)) batch.committed = false;
    }
    for (const auto& [commit, session] : std::exchange(_committingSessions, {})) {
        if (_store->IsLost(commit)) _boundSessions.push_back(session);
    }
    // What the players hold now was never stored: take them back to what was. Whoever authenticated in these
    // polls was told that it failed, and may be a player who was never stored.
    for (const uint64_t session : std::exchange(_boundSessions, {})) _sessions.Unbind(session);
    const auto takeBack = [this](LivePlayer& player) {
        player.changed = false;
        player.stored.reset();
        player.fields.Clear();
        if (auto stored = _store->FindByRow(player.row)) {
            player.record = std::move(stored->record);
            player.fields = std::move(stored->fields);
        }
    };
    for (const auto& player : std::exchange(_changed, {})) takeBack(*player);
    for (const auto& [commit, committed] : std::exchange(_committing, {})) {
        const auto player = committed.lock();
        if (player && _store->IsLost(commit)) takeBack(*player);
    }
    std::erase_if(_live, [](const auto& entry) { return entry.second.expired(); });
    return false;
}

}  // namespace velkor
