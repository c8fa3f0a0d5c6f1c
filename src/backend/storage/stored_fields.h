#pragma once

#include <bitset>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "backend/player/player_record.h"
#include "engine/io/json_mapping.h"

namespace velkor {

/// Some of the fields of a record, as `StoredFields` numbers them.
class FieldSet {
public:
    static constexpr size_t Most = 128;

    FieldSet() = default;
    /// By the members that hold them, so that the compiler checks each: one of the record's
    /// (`&PlayerRecord::purchaseContext`, stored as "PurchaseContext"), or one of its profile's
    /// (`&ProfileRecord::name`, stored as "Profile.Name"). The profile itself is no field: its own are.
    template <class... Members>
    static FieldSet Of(Members... members) {
        FieldSet set;
        (set._fields.set(IndexOf(members)), ...);
        return set;
    }

    /// The number that `StoredFields` gives the field that `member` holds, checked as `Of` checks it.
    template <class T>
    static size_t IndexOf(T PlayerRecord::* member) {
        static_assert(!JsonRecord<T>, "A record within the record is stored by its own fields: name those");
        return IndexAt(&(Probe().*member));
    }
    template <class T>
    static size_t IndexOf(T ProfileRecord::* member) {
        return IndexAt(&(Probe().profile.*member));
    }

    bool Has(size_t field) const { return _fields.test(field); }
    bool Empty() const { return _fields.none(); }
    FieldSet& operator|=(const FieldSet& other) {
        _fields |= other._fields;
        return *this;
    }
    void Clear() { _fields.reset(); }

private:
    /// A record that stands for every one: a field lies at the same place in each.
    static const PlayerRecord& Probe();
    /// The field that lies at `value` in `Probe`; throws `std::logic_error` for a member that is not stored.
    static size_t IndexAt(const void* value);

    std::bitset<Most> _fields;
};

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
    /// of them the first time. Valid until the next call. It compares only the fields that the changes since
    /// the last `Take` named, when each of them named its own.
    std::span<const size_t> Take(const PlayerRecord& record);

    /// A change of the record is to come that writes these fields alone: the next `Take` and `Stage` compare
    /// only the fields so named, as long as every change since the last `Take` names its own.
    void Touch(const FieldSet& fields);
    /// A change is to come that may write any field. So is one that is not told with either.
    void TouchAll();
    /// The fields that every change since the last `Take` named; null while some change named none, or none
    /// was told.
    const FieldSet* Named() const { return _anyNamed && !_anyUnnamed ? &_named : nullptr; }
    /// The first field of the record, not named, that differs from what `Record` holds: a change that wrote
    /// outside the fields it named. Empty while nothing is named, or not `Known`.
    std::string_view UnnamedWritten(const PlayerRecord& record) const;
    /// The JSON text of a field as taken last; valid until the next call.
    std::string_view Text(size_t field);
    /// Forgets what is stored, so that the next `Take` finds every field changed.
    void Clear();
    /// Takes the record as stored whole, in one text, and gives that text; valid until the next call.
    std::string_view Keep(const PlayerRecord& record);

    /// Takes the record as it is now for what `Record` gives, without forgetting what the store holds: the
    /// fields in which it differs are still given by the next `Take`. For a record that has changed since it
    /// was stored, before a change that may have to be taken back: that costs the fields that differ, not a
    /// copy of the whole record; and only the fields named, while the changes since the last `Take` name
    /// theirs.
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
    void ClearTouched();
    /// Whether `Take` and `Stage` look at that field.
    bool Compared(size_t field) const { return !_anyNamed || _anyUnnamed || _named.Has(field); }

    PlayerRecord _stored;
    bool _known = false;  ///< whether `_stored` is what the store holds
    std::string _text;    ///< kept for its room
    std::vector<size_t> _changed;
    std::vector<bool> _staged;  ///< by field: staged since the last `Take`, and so not what the store holds
    bool _anyStaged = false;
    FieldSet _named;  ///< by the changes since the last `Take`
    bool _anyNamed = false;
    bool _anyUnnamed = false;
};

}  // namespace velkor
