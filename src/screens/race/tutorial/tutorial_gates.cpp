/*
 * Reads the tutorial's gate distances from the "tutorial_gates" asset.
 */
#include "screens/race/tutorial/tutorial_gates.h"

#include "data/asset_file.h"

namespace velkor {

TutorialGates TutorialGates::Load() {
    return ReadAssetFile<TutorialGates>("tutorial_gates");
}

}  // namespace velkor
