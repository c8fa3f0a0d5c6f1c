#pragma once

#include <string>
#include <vector>

#include "ui/theme/theme.h"

namespace velkor {

class CarItem;
class GameContext;

struct CarMakerModel {
    std::string carName;
    int carLevel = 0;  ///< counted from 0
    bool carOwned = false;
    int carPower = 0;
    std::string carBrand;
    std::string carCategoryIcon;
    std::string carCategoryLabel;
    Color tierColor;
    bool tuneUpAvailable = false;
    bool levelUpAvailable = false;
    bool isMaxed = false;
};

/// Where the card is shown, which decides its badges.
enum class CarMakerModelType { Regular, Matchmaking, NewCarUnlockedPrompt };

namespace CarMakerModelFactory {
CarMakerModel CreateModel(CarMakerModelType type, const GameContext& gameContext, const CarItem& car);
}

/// The card of one car: its maker, name, level, category and power, in the colour of its tier.
class CarMakerView final : public UIComponent {
public:
    void Setup(const CarMakerModel& model);

    Event<> OnCustomizationButtonClicked;
    Ref<Label> carName, carLevel, carPower, carCategoryLabel;
    Ref<Picture> carBrand, carCategoryIcon;
    Ref<SceneObject> tuneUp, levelUp, maxed;
    /// Within `levelUp`: the words for a car owned, and for one whose first level unlocks it.
    Ref<SceneObject> levelUpOwned, levelUpUnlock;
    Ref<SceneObject> customizationButton;  ///< hidden until a screen that leads there shows it
    std::vector<Ref<Graphic>> tierBackground;
};

void BuildCarMakerView(CarMakerView& view);

}  // namespace velkor
