#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "backend/player/player_record.h"

namespace velkor {

/// A player's record as the store keeps it: whole in one text as it was made, and then each field that has
/// changed since in a text of its own, which reads over the whole one; for a field that is a record itself,
/// such as the profile, each of its own fields ("Profile.Name"). Held beside a player in play, it is a copy
/// of what the store holds, so that a write finds the fields that differ from it without writing out the
/// rest: one or two of some thirty for most requests.
class StoredFields {
public:
    static size_t Count();
    /// Lives as long as the program.
    static std::string_view Name(size_t field);
    /// The field of that name; throws `std::logic_error` for a name that no field has.
    static size_t Index(std::string_view name);

    /// Takes the record as the one stored, and gives the fields in which it differs from the one before: all
    /// of them the first time. Valid until the next call.
    std::span<const size_t> Take(const PlayerRecord& record);
    /// The JSON text of a field as taken last; valid until the next call.
    std::string_view Text(size_t field);
    /// Forgets what is stored, so that the next `Take` finds every field changed.
    void Clear();
    /// Takes the record as stored whole, in one text, and gives that text; valid until the next call.
    std::string_view Keep(const PlayerRecord& record);

    /// Takes the record as it is now for what `Record` gives, without forgetting what the store holds: the
    /// fields in which it differs are still given by the next `Take`. For a record that has changed since it
    /// was stored, before a change that may have to be taken back: that costs the fields that differ, not a
    /// copy of the whole record.
    void Stage(const PlayerRecord& record);

    /// Reads the record stored whole, before the texts of the fields stored apart since. Throws `JsonError`.
    void Load(std::string_view text);

    /// Reads a field's text from the store. One of a name that it does not know it leaves, and a field that
    /// the store has no text for keeps its first value. Throws `JsonError`.
    void Set(std::string_view name, std::string_view text);
    /// What the store holds, while `Known`, with what was staged since.
    const PlayerRecord& Record() const { return _stored; }
    bool Known() const { return _known; }
    /// Whether any of these fields of the record differs from what the store holds, or was staged; true while
    /// not `Known`.
    bool Differs(const PlayerRecord& record, std::span<const size_t> fields) const;

private:
    void ClearStaged();

    PlayerRecord _stored;
    bool _known = false;  ///< whether `_stored` is what the store holds
    std::string _text;    ///< kept for its room
    std::vector<size_t> _changed;
    std::vector<bool> _staged;  ///< by field: staged since the last `Take`, and so not what the store holds
    bool _anyStaged = false;
};

}  // namespace velkor
