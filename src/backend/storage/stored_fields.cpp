/*
 * Builds one table of a player record's fields, by running the record's own `Fields` over a lister
 * that notes each name, offset and set of typed functions. A field's place in that table is the
 * number that `FieldSet`, the staged flags and the list of changes share. `StoredFields` walks the
 * table to compare a record with its copy, move the copy along and turn single fields into text or
 * back. `Touch` and `TouchAll` come before a change and narrow or widen what the next `Stage` and
 * `Take` compare; `Take`, `Keep`, `Load` and `Clear` end that round by forgetting both names and
 * staged flags.
 */
#include "backend/storage/stored_fields.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "engine/io/json_mapping.h"

namespace velkor {
namespace {

/// A stored field, found at the same place in every record. It is reached through untyped pointers, so that
/// one table serves every field.
struct Field {
    std::string name;
    size_t offset = 0;  ///< from the record's start
    // `FieldLister` fills these by position, so their order here must match its `push_back`.
    bool (*equal)(const void*, const void*);
    void (*assign)(void*, const void*);
    void (*append)(std::string&, const void*);
    void (*read)(const Json&, void*);
};

// The casts here and in the next three functions are unchecked: `T` must be the type of the member
// at that address, which holds because `FieldLister` takes offset and functions from the same
// `value`.
template <class T>
bool Equal(const void* one, const void* other) {
    return *static_cast<const T*>(one) == *static_cast<const T*>(other);
}

template <class T>
void Assign(void* to, const void* from) {
    *static_cast<T*>(to) = *static_cast<const T*>(from);
}

template <class T>
void Append(std::string& text, const void* value) {
    AppendJsonText(text, *static_cast<const T*>(value));
}

template <class T>
void Read(const Json& json, void* value) {
    ReadJson(json, *static_cast<T*>(value));
}

/// Lists the fields of a record's table, and those of a field that is a record itself; deeper records are
/// fields of their own.
class FieldLister {
public:
    FieldLister(const PlayerRecord& record, std::vector<Field>& fields, std::string_view outer = {})
        : _record(record), _fields(fields), _outer(outer) {}

    template <class T>
    void operator()(std::string_view key, T& value) {
        // Only a record met at the top level is opened up. With `_outer` already set, a nested
        // record falls through and is listed as one field, compared and written whole.
        if constexpr (JsonRecord<T>) {
            if (_outer.empty()) {
                FieldLister inner(_record, _fields, key);
                value.Fields(inner);
                return;
            }
        }
        // Meaningful only while `value` lies inside `_record` itself, so the inner lister is given
        // the outermost record too, and its offsets also count from there.
        const auto offset = reinterpret_cast<const char*>(&value) - reinterpret_cast<const char*>(&_record);
        _fields.push_back({_outer.empty() ? std::string(key) : fmt::format("{}.{}", _outer, key),
                           static_cast<size_t>(offset), &Equal<T>, &Assign<T>, &Append<T>, &Read<T>});
    }

private:
    const PlayerRecord& _record;
    std::vector<Field>& _fields;
    std::string_view _outer;
};

const std::vector<Field>& Fields() {
    static const std::vector<Field> fields = [] {
        std::vector<Field> listed;
        PlayerRecord record;
        FieldLister lister(record, listed);
        record.Fields(lister);
        // Exactly 128 fields still fit, numbered 0 to 127; a 129th would have a number that the
        // bitset cannot hold.
        if (listed.size() > FieldSet::Most)
            throw std::logic_error("A record has more fields than a set holds");
        return listed;
    }();
    return fields;
}

/// Where the record kept whether the player chose their name before the profile did: a player stored so
/// still reads as having chosen it. The flag is only ever raised, so either place raises it.
constexpr std::string_view FormerNameChosen = "NameChosen";

// A false or a value of another type changes nothing, so it cannot undo a flag already raised.
void ReadFormerNameChosen(const Json& value, PlayerRecord& record) {
    if (value.IsBool() && value.AsBool()) record.profile.nameChosen = true;
}

const void* At(const PlayerRecord& record, const Field& field) {
    return reinterpret_cast<const char*>(&record) + field.offset;
}

void* At(PlayerRecord& record, const Field& field) {
    return reinterpret_cast<char*>(&record) + field.offset;
}

}  // namespace

// Only addresses within it are used, never its values.
const PlayerRecord& FieldSet::Probe() {
    static const PlayerRecord probe;
    return probe;
}

size_t FieldSet::IndexAt(const void* value) {
    const auto offset =
        static_cast<size_t>(static_cast<const char*>(value) - reinterpret_cast<const char*>(&Probe()));
    const std::vector<Field>& fields = Fields();
    const auto found = std::ranges::find(fields, offset, &Field::offset);
    if (found == fields.end()) throw std::logic_error(fmt::format("No field is stored at {}", offset));
    return static_cast<size_t>(found - fields.begin());
}

size_t StoredFields::Count() {
    return Fields().size();
}

// The number is not checked: it must be below `Count()`.
std::string_view StoredFields::Name(size_t field) {
    return Fields()[field].name;
}

size_t StoredFields::Index(std::string_view name) {
    const std::vector<Field>& fields = Fields();
    const auto found = std::ranges::find(fields, name, &Field::name);
    if (found == fields.end()) throw std::logic_error(fmt::format("A record has no field {}", name));
    return static_cast<size_t>(found - fields.begin());
}

// `_staged` is empty until the first `Stage`, so `_anyStaged` has to be tested before it is
// indexed. Names given to `Touch` play no part here.
bool StoredFields::Differs(const PlayerRecord& record, std::span<const size_t> fields) const {
    return !_known || std::ranges::any_of(fields, [&](size_t at) {
        const Field& field = Fields()[at];
        return (_anyStaged && _staged[at]) || !field.equal(At(record, field), At(_stored, field));
    });
}

// With a known copy, field 1 named and field 2 staged, field 0 is skipped, field 1 is given only
// if it differs, and field 2 is given in any case.
std::span<const size_t> StoredFields::Take(const PlayerRecord& record) {
    const std::vector<Field>& fields = Fields();
    _changed.clear();
    for (size_t at = 0; at < fields.size(); ++at) {
        const Field& field = fields[at];
        const bool staged = _anyStaged && _staged[at];
        if (_known && !staged && !Compared(at)) continue;
        const bool equal = _known && field.equal(At(record, field), At(_stored, field));
        // A staged field can equal the copy, since `Stage` moved the copy ahead of the store; it
        // still has to be written.
        if (equal && !staged) continue;
        if (!equal) field.assign(At(_stored, field), At(record, field));
        _changed.push_back(at);
    }
    _known = true;
    ClearStaged();
    ClearTouched();
    return _changed;
}

void StoredFields::Touch(const FieldSet& fields) {
    _named |= fields;
    _anyNamed = true;
}

// Holds until the next `ClearTouched`: a later `Touch` does not narrow the comparison again.
void StoredFields::TouchAll() {
    _anyUnnamed = true;
}

void StoredFields::ClearTouched() {
    _named.Clear();
    _anyNamed = false;
    _anyUnnamed = false;
}

// Has to run before `Take`, which forgets the names. `Stage` may come first, as it leaves unnamed
// fields of the copy alone.
std::string_view StoredFields::UnnamedWritten(const PlayerRecord& record) const {
    if (!_known || !Named()) return {};
    const std::vector<Field>& fields = Fields();
    for (size_t at = 0; at < fields.size(); ++at) {
        const Field& field = fields[at];
        if (!_named.Has(at) && !field.equal(At(record, field), At(_stored, field))) return field.name;
    }
    return {};
}

// Without a known copy there is nothing to do, as the next `Take` gives every field anyway. Flags
// from earlier calls stay up, even if a field returns to its former value.
void StoredFields::Stage(const PlayerRecord& record) {
    if (!_known) return;
    const std::vector<Field>& fields = Fields();
    _staged.resize(fields.size());
    for (size_t at = 0; at < fields.size(); ++at) {
        const Field& field = fields[at];
        if (!Compared(at) || field.equal(At(record, field), At(_stored, field))) continue;
        field.assign(At(_stored, field), At(record, field));
        _staged[at] = true;
        _anyStaged = true;
    }
}

void StoredFields::ClearStaged() {
    if (!std::exchange(_anyStaged, false)) return;
    std::fill(_staged.begin(), _staged.end(), false);
}

std::string_view StoredFields::Text(size_t field) {
    _text.clear();
    Fields()[field].append(_text, At(_stored, Fields()[field]));
    return _text;
}

// The old values stay in `_stored`, but `Take` compares nothing with them while `_known` is false.
void StoredFields::Clear() {
    _known = false;
    ClearStaged();
    ClearTouched();
}

std::string_view StoredFields::Keep(const PlayerRecord& record) {
    _stored = record;
    _known = true;
    ClearStaged();
    _text.clear();
    AppendJsonText(_text, _stored);
    ClearTouched();
    return _text;
}

void StoredFields::Load(std::string_view text) {
    const Json record = Json::Parse(text);
    ReadJson(record, _stored);
    // Read after the record itself, so that the profile's own value cannot overwrite a flag raised
    // here.
    if (const Json* chosen = record.IsObject() ? record.Find(FormerNameChosen) : nullptr)
        ReadFormerNameChosen(*chosen, _stored);
    _known = true;
    ClearStaged();
    ClearTouched();
}

// The former name is looked for even when no field has it, so its text still reaches the profile.
void StoredFields::Set(std::string_view name, std::string_view text) {
    const std::vector<Field>& fields = Fields();
    const auto found = std::ranges::find(fields, name, &Field::name);
    if (found != fields.end()) found->read(Json::Parse(text), At(_stored, *found));
    if (name == FormerNameChosen) ReadFormerNameChosen(Json::Parse(text), _stored);
    _known = true;
}

}  // namespace velkor
