#pragma once

namespace velkor {

struct AssistEntryConfigData;

/// The assist levels that the player has chosen.
class IAssistPreferences {
public:
    virtual ~IAssistPreferences() = default;

    /// An index into the assist's levels; 0 means off.
    virtual int GetCachedAssistLevel(const AssistEntryConfigData& assist) const = 0;
};

/// A player who has chosen nothing: every assist stays at its default level.
class NullAssistPreferences final : public IAssistPreferences {
public:
    int GetCachedAssistLevel(const AssistEntryConfigData& assist) const override;
};

}  // namespace velkor
