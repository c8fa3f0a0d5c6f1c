/*
 * Answers with the assist's own default level, or with 0 when that default is not an index into
 * its levels.
 */
#include "car/assists/assist_preferences.h"

#include "data/input/assist_config.h"

namespace velkor {

int NullAssistPreferences::GetCachedAssistLevel(const AssistEntryConfigData& assist) const {
    return assist.defaultLevel >= 0 && assist.defaultLevel < std::ssize(assist.levels) ? assist.defaultLevel
                                                                                       : 0;
}

}  // namespace velkor
