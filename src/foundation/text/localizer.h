#pragma once

#include "engine/core/text_format.h"

namespace velkor {

/// How the layers below the user interface reach its translations.
class ILocalizer {
public:
    virtual ~ILocalizer() = default;
    virtual std::string GetText(std::string_view key) = 0;
};

/// Answers with the key.
class NullLocalizer final : public ILocalizer {
public:
    std::string GetText(std::string_view key) override { return std::string(key); }
};

/// The text from the `ILocalizer` that was provided to the current world, else the key.
std::string LocalizedText(std::string_view key);

/// The same with its "{0}" items filled in.
template <class First, class... Rest>
std::string LocalizedText(std::string_view key, const First& first, const Rest&... rest) {
    return FormatTextOrRaw(LocalizedText(key), std::array{FormatArgument(first), FormatArgument(rest)...});
}

}  // namespace velkor
