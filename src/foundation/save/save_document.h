#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ordered_map.h"

namespace velkor {

/// The code of a value's kind in the binary form.
enum class SaveValueType : uint8_t { Invalid, Object, Array, String, Number, Bool };

class SaveWriter;
class SaveReader;
class KeyStore;

/// What goes into a document's binary form and comes back out of it. The key store is the document's.
class IBinarizable {
public:
    virtual ~IBinarizable() = default;

    virtual void WriteBinary(SaveWriter& writer, KeyStore& keys) const = 0;
    /// Throws `FormatError` for damaged bytes.
    virtual void ReadBinary(SaveReader& reader, KeyStore& keys) = 0;
};

/// One value of a document.
class SaveValue : public IBinarizable {
public:
    virtual SaveValueType GetSaveValueType() const = 0;

    /// An empty value of that kind; null for a code that names none.
    static std::unique_ptr<SaveValue> Instantiate(SaveValueType type);
};

/// A boolean, a number or a text.
template <class T, SaveValueType Type>
class SavePrimitive final : public SaveValue {
public:
    SavePrimitive() = default;
    explicit SavePrimitive(T value) : value(std::move(value)) {}

    T value{};

    SaveValueType GetSaveValueType() const override { return Type; }
    void WriteBinary(SaveWriter& writer, KeyStore& keys) const override;
    void ReadBinary(SaveReader& reader, KeyStore& keys) override;
};

using SaveBool = SavePrimitive<bool, SaveValueType::Bool>;
using SaveNumber = SavePrimitive<double, SaveValueType::Number>;
using SaveString = SavePrimitive<std::string, SaveValueType::String>;

extern template class SavePrimitive<bool, SaveValueType::Bool>;
extern template class SavePrimitive<double, SaveValueType::Number>;
extern template class SavePrimitive<std::string, SaveValueType::String>;

/// Values by key, in the order in which their keys were first set.
class SaveObject final : public SaveValue {
public:
    /// Replaces what the key held, in its place.
    template <std::derived_from<SaveValue> T>
    T& Set(std::string key, T value) {
        auto item = std::make_unique<T>(std::move(value));
        T& stored = *item;
        _items[std::move(key)] = std::move(item);
        return stored;
    }

    /// Null when the key holds nothing, or a value of another kind.
    template <std::derived_from<SaveValue> T = SaveValue>
    const T* Find(const std::string& key) const {
        const auto found = _items.find(key);
        return found == _items.end() ? nullptr : dynamic_cast<const T*>(found->second.get());
    }

    size_t Count() const { return _items.size(); }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

    SaveValueType GetSaveValueType() const override { return SaveValueType::Object; }
    void WriteBinary(SaveWriter& writer, KeyStore& keys) const override;
    void ReadBinary(SaveReader& reader, KeyStore& keys) override;

private:
    OrderedMap<std::string, std::unique_ptr<SaveValue>> _items;
};

/// Values in order.
class SaveArray final : public SaveValue {
public:
    template <std::derived_from<SaveValue> T>
    T& Add(T value) {
        return static_cast<T&>(*_items.emplace_back(std::make_unique<T>(std::move(value))));
    }

    /// Null past the end, or for a value of another kind.
    template <std::derived_from<SaveValue> T = SaveValue>
    const T* Find(size_t index) const {
        return index < _items.size() ? dynamic_cast<const T*>(_items[index].get()) : nullptr;
    }

    size_t Count() const { return _items.size(); }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

    SaveValueType GetSaveValueType() const override { return SaveValueType::Array; }
    void WriteBinary(SaveWriter& writer, KeyStore& keys) const override;
    void ReadBinary(SaveReader& reader, KeyStore& keys) override;

private:
    std::vector<std::unique_ptr<SaveValue>> _items;
};

/// A tree of objects, arrays, strings, numbers and booleans with a compact binary form, in which each key is
/// spelt out only once.
struct SaveDocument {
    int32_t version = 0;
    SaveObject root;

    /// Throws `FormatError` for a key that would read as a reference to another, such as "$1".
    std::string ToRawBytes() const;
    /// No bytes give an empty document. Throws `FormatError` for damaged ones.
    static SaveDocument FromRawBytes(std::string_view bytes);
};

/// An asset that holds one document in its binary form.
class SaveDocumentAsset {
public:
    SaveDocument Document() const { return SaveDocument::FromRawBytes(_data); }
    void SetDocument(const SaveDocument& document) { _data = document.ToRawBytes(); }

private:
    std::string _data;
};

}  // namespace velkor
