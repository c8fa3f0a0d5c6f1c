#pragma once

#include <string_view>
#include <vector>

#include "engine/io/json.h"

namespace velkor {

/// Reads JSON text into a document that it keeps, in the room of the texts it read before: a server that
/// reads many small texts of a few shapes asks for no memory once it has read each shape. It gives what
/// `Json::Parse` gives for every text; a text that it cannot read quickly (escapes of code points, bytes
/// beyond ASCII, numbers at the edge of their range, deep or large documents, errors) `Json::Parse` reads.
class JsonReader {
public:
    /// The document, valid until the next read; null for text that `Json::Parse` refuses.
    const Json* Read(std::string_view text);

private:
    /// False where `Json::Parse` has to decide.
    bool Value(Json& into, size_t depth);
    bool Object(Json& into, size_t depth);
    bool Array(Json& into, size_t depth);
    bool String(std::string& into);
    bool Number(Json& into);
    bool Literal(std::string_view word);
    void SkipSpace();
    /// Keeps the value's items and members as spares, and empties it of everything but room.
    void Empty(Json& value, Json::Kind kind);
    Json TakeValue();
    Json::Member TakeMember();

    const char* _at = nullptr;
    const char* _end = nullptr;
    Json _document;
    std::vector<Json> _spareValues;
    std::vector<Json::Member> _spareMembers;
};

}  // namespace velkor
