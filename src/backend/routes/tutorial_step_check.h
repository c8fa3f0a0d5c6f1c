#pragma once

#include <optional>
#include <string_view>

namespace velkor {

class ConfigDatabase;
struct PlayerRecord;

/// Why the stored player cannot have done a step of the tutorial, or none when the record shows it done. A
/// step that leaves no trace in the record (the intro, the tutorial's race, a look at the social pages) is
/// taken as done: nothing here could tell otherwise.
std::optional<std::string_view> UnmetTutorialStep(const ConfigDatabase& catalogue, const PlayerRecord& record,
                                                  std::string_view stepId);

}  // namespace velkor
