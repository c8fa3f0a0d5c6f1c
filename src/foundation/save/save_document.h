#pragma once

#include <cstdint>
#include <string>

#include "engine/io/json.h"

namespace velkor {

enum class SaveValueType : uint8_t { Invalid, Object, Array, String, Number, Bool };

/// A tree of objects, arrays, strings, numbers and booleans with a compact binary form, in which each key is
/// spelt out only once.
struct SaveDocument {
    int32_t version = 0;
    Json root = Json::Object();

    /// Throws `FormatError` for what the form cannot hold: a null, or a key such as "$1".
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
