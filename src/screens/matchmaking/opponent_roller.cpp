/*
 * Two pictures scroll down through a clipped window, one picture height apart, and each gets a new
 * random sprite as it wraps to the top. `OnStart` records the waiting position that the wrapping
 * rests on, so it has to run before the first roll or reset. `Setup` then fills the list of
 * sprites and starts the scroll, which `OnUpdate` drives frame by frame. `FinishRoll` takes the
 * scroll over into a routine, which keeps calling the same `Roll` until the rival's picture is in
 * view and then shows the rival's details.
 */
#include "screens/matchmaking/opponent_roller.h"

#include <fmt/format.h>

#include "art/pictures/catalogue_pictures.h"
#include "data/cars/car_data.h"
#include "data/match/player_deck.h"
#include "engine/core/random.h"
#include "engine/scene/time.h"
#include "engine/scene/waits.h"
#include "engine/scene/world.h"
#include "foundation/text/formatting.h"
#include "foundation/text/localizer.h"
#include "ui/theme/theme.h"

namespace velkor {
namespace {

using namespace theme;

constexpr Vector2 PictureSize{128.0f, 128.0f};

}  // namespace

// Takes the upper picture's built place, 128 units above the window's, as the point to which
// pictures return. It has to be read before the first roll moves `rect2`.
void OpponentRoller::OnStart() {
    _resetPos = rect2->Position();
}

void OpponentRoller::Setup(const AssetList<ProfileImageData>& profilePictures, int index) {
    placeLbl->SetText(std::to_string(index + 1));
    // Places past the podium leave both backgrounds as they are.
    if (index >= 0 && index < static_cast<int>(placeColors.size())) {
        nameBg->SetColor(playerNameColor);
        placeBg->SetColor(placeColors[static_cast<size_t>(index)]);
    }
    // Emptied first, so that a second `Setup` replaces the choice of pictures, and filled before
    // the two draws below, which read it.
    _profilePictures.clear();
    for (const auto& picture : profilePictures) _profilePictures.push_back(picture->sprite);
    img1->SetSprite(RandomPicture());
    img2->SetSprite(RandomPicture());
    StartRolling();
}

void OpponentRoller::Reset() {
    // The routine goes first, since it would move the pictures again in a later frame. If it was
    // cut short, `_rolling` is already false, so the pictures rest until `StartRolling` or
    // `Setup`.
    StopAllRoutines();
    rect1->SetPosition({_resetPos.x, 0.0f});
    rect2->SetPosition(_resetPos);
}

void OpponentRoller::OnUpdate() {
    if (_rolling) Roll();
}

// A picture travels from y 128 to -128, 256 units, and then jumps back to 128. At 300 units/s that
// takes about 0.85 s, so one of the two wraps roughly every 0.43 s. Should both wrap in one long
// frame, `img2` is the one returned.
Picture* OpponentRoller::Roll() {
    Picture* wrapped = nullptr;
    const float fall = rollSpeed * Time::Delta();
    for (const auto& [rect, image] : {std::pair{rect1, img1}, std::pair{rect2, img2}}) {
        const Vector2 position = rect->Position() - Vector2{0.0f, fall};
        if (position.y > -_resetPos.y) {
            rect->SetPosition(position);
            continue;
        }
        rect->SetPosition(_resetPos);
        // At the waiting position the picture lies wholly above the window, so the change of
        // sprite is not seen.
        image->SetSprite(RandomPicture());
        wrapped = image.Get();
    }
    return wrapped;
}

std::string OpponentRoller::RandomPicture() const {
    // An empty list has no index to draw, so the sprite name is empty too.
    if (_profilePictures.empty()) return {};
    return _profilePictures[static_cast<size_t>(
        Service<Random>().Range(0, static_cast<int>(_profilePictures.size())))];
}

void OpponentRoller::FinishRoll(std::string opponentPicture, std::string name, std::string flag,
                                const PlayerDeck& deck) {
    // From here the routine calls `Roll` itself, because it needs the returned picture. Left true,
    // `OnUpdate` would roll as well, at double speed, and could swallow a wrap. `IsRolling` is
    // therefore false while the scroll is still coming to rest.
    _rolling = false;
    // The car's picture and the level are read now, so the routine keeps no reference to the deck
    // over later frames. The deck must have a car.
    StartRoutine(RollOnto(std::move(opponentPicture), std::move(name), std::move(flag),
                          CarPicture(*deck.Car()), deck.GetAverageLevel()));
}

Routine OpponentRoller::RollOnto(std::string picture, std::string name, std::string flag, std::string carIcon,
                                 float level) {
    // The first picture to go round takes the rival's face and comes down into the window; once the other
    // has gone round in turn, the rival's is the one in view, and it is set square in the window.
    Picture* rival = nullptr;
    while (!rival) {
        co_await NextFrame();
        rival = Roll();
    }
    rival->SetSprite(picture);
    Picture* gone = nullptr;
    // The other picture is 128 units ahead, so when it wraps the rival's has come down from 128 to
    // about 0. The snap that follows only takes up the part of a frame's roll that is left over.
    while (!gone) {
        co_await NextFrame();
        gone = Roll();
    }
    (rival == img1.Get() ? rect1 : rect2)->SetPosition({_resetPos.x, 0.0f});
    // Set again because a frame that falls 256 units or more wraps both pictures, which would give
    // the rival's a random sprite.
    rival->SetSprite(picture);

    nameLbl->SetLiteralText(name);
    flagImg->SetSprite(flag);
    carImg->SetSprite(carIcon);
    // The level shown is one above the deck's average: 2.5 reads as 3.5.
    carLevelLbl->SetText(LocalizedText(localizationKeys.levelKey, Utils::FormatDecimal(level + 1.0f, 1)));
    flagImg->Owner().SetActive(true);
    nameLbl->Owner().SetActive(true);
    carGroup->SetActive(true);
}

void BuildOpponentRoller(OpponentRoller& roller) {
    roller.localizationKeys.levelKey = "car_info.level";
    roller.playerNameColor = Colors::Raised;
    roller.placeColors = {Colors::SoftCurrency, Colors::Muted, Colors::Accent};
    const auto slot = [](Ref<UIRect>& rect, Ref<Picture>& image, Vector2 position) {
        return Artwork({}, PictureSize, Picture::Mode::Cover)
            .At(Anchor::Center, position)
            .Into(image)
            .Do([&rect](UIRect& built) { rect = built; });
    };
    // The window is exactly one picture in size and clips the rest, which hides the second slot at
    // y 128. That slot's position is also what `OnStart` records, so the two must stay in step.
    const Node window =
        Area(slot(roller.rect1, roller.img1, {}), slot(roller.rect2, roller.img2, {0.0f, PictureSize.y}))
            .Size(PictureSize.x, PictureSize.y)
            .Clipped();
    // Flag, name and car are built hidden, and `RollOnto` shows them once they are filled.
    const Node place = Pill(Gap::Tiny, Heading().Into(roller.placeLbl)).Into(roller.placeBg);
    const Node name = Pill(Gap::Tiny, CountryFlag(40).Hidden().Into(roller.flagImg),
                           PlayerName().Hidden().Into(roller.nameLbl))
                          .Into(roller.nameBg);
    const Node car = Row(Gap::Tiny, Icon({}, 64).Into(roller.carImg), Caption().Into(roller.carLevelLbl))
                         .Hidden()
                         .Into(roller.carGroup);
    Compose(roller, Column(Gap::Tiny, Row(Gap::Tiny, place, window), name, car).AlignX(Align::Center));
}

}  // namespace velkor
