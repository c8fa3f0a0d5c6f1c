#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas/ui_component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "screens/home/piggy_bank_model.h"

namespace velkor {

class Graphic;
class Label;
class Picture;
class SceneObject;
class UIShape;

/// The piggy bank's tier badge: the player's picture on a card whose colours and pattern follow the tier.
class PiggyBankLevelView final : public UIComponent {
public:
    /// One tier's look.
    struct LevelSettings {
        int level = 0;
        Color colorHeader, colorHeaderText1, colorHeaderText2;
        int backgroundPattern = 0;  ///< which of the three patterns shows
        Color colorBackground1, colorBackground2, colorContentText;
        bool bgDark = false;
    };

    /// "D" for tier 1 up to "X" for tier 10, "E" for any other.
    static std::string_view ConvertLevelToRankString(int level);

    void Setup(const PiggyBankModel& model) { Setup(model.ProfileSprite, model.Level); }
    void Setup(std::string_view profileSprite, int level);

    Ref<SceneObject> bgPattern1, bgPattern2, bgPattern3;
    Ref<Graphic> imageBgDark, imageHeader;
    Ref<Picture> imagePlayer;
    std::vector<LevelSettings> levelsSettings;  ///< the first stands for any tier not listed
    Ref<UIShape> gradientBg;
    Ref<Label> textHeader, textDriverCredit, textPilotRegister, textRank;
};

void BuildPiggyBankLevelView(PiggyBankLevelView& view);

}  // namespace velkor
