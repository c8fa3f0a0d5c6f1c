#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/scene/component.h"

namespace velkor {

/// Game parameters and switches: those of one object, or the global ones and the states.
class SoundControls {
public:
    void SetParameter(std::string_view name, float value);
    /// Makes room for a parameter that is set later, while something plays, so that setting it then allocates
    /// nothing. Until it is set it reads as unset, as before.
    void Register(std::string_view name);
    std::optional<float> Parameter(std::string_view name) const;

    /// Makes "group/value" the choice of its group.
    void Choose(std::string_view choice);
    bool IsChosen(std::string_view choice) const;

private:
    std::map<std::string, std::optional<float>, std::less<>> _parameters;  ///< none when only registered
    std::map<std::string, std::string, std::less<>> _choices;              ///< by group
};

/// Marks an object that sounds come from. The sound engine adds it where it is missing.
class AudioObject : public Component {
public:
    SoundControls controls;
};

/// The ears. Of several, the one enabled last listens.
class AudioObjectListener : public Component {
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace velkor
