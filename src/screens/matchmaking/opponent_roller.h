#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/asset_list.h"
#include "data/progression/profile_badges.h"
#include "engine/canvas/graphics/picture.h"
#include "engine/canvas/text/label.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"

namespace velkor {

class PlayerDeck;

/// One place of a race's grid: random player pictures scroll down through a window until the rival who takes
/// that place is known, then the scroll comes to rest on the rival's picture and shows the rival's name,
/// flag, car and level. A ready widget for a template that wants one; the search screen lists its rivals in
/// a row of its own.
class OpponentRoller final : public UIComponent {
public:
    struct LocalizationKeys {
        std::string levelKey;  ///< {0}: the deck's level, with one decimal
    };

    /// Shows place `index` + 1, the colours of the podium for the first three, and starts rolling through the
    /// pictures.
    void Setup(const AssetList<ProfileImageData>& profilePictures, int index);
    void StartRolling() { _rolling = true; }
    /// Stops what `FinishRoll` set going, and puts both pictures back where they started. Rolling is left as
    /// it was.
    void Reset();
    /// Rolls on until the rival's picture has come round into the window, then shows who the rival is.
    void FinishRoll(std::string opponentPicture, std::string name, std::string flag, const PlayerDeck& deck);

    bool IsRolling() const { return _rolling; }

    /// The two pictures, one above the other, that take turns in the window.
    Ref<UIRect> rect1, rect2;
    Ref<Picture> img1, img2;
    float rollSpeed = 300.0f;  ///< units/s, downwards
    Ref<Label> placeLbl, nameLbl, carLevelLbl;
    Ref<Graphic> placeBg, nameBg;
    Ref<Picture> flagImg, carImg;
    Color playerNameColor;             ///< the name's background on the podium
    std::array<Color, 3> placeColors;  ///< the place's background for the first, second and third
    Ref<SceneObject> carGroup;         ///< the car and its level
    LocalizationKeys localizationKeys;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    /// Moves both pictures down by a frame's roll and returns the one that went back to the top, if any.
    Picture* Roll();
    std::string RandomPicture() const;
    Routine RollOnto(std::string picture, std::string name, std::string flag, std::string carIcon,
                     float level);

    bool _rolling = false;
    Vector2 _resetPos;  ///< where the upper picture waits its turn; the window's picture is at y 0
    std::vector<std::string> _profilePictures;
};

void BuildOpponentRoller(OpponentRoller& roller);

}  // namespace velkor
