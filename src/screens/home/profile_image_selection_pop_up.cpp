/*
 * Lets the player pick a profile picture from a grid. The controller passes the configured images
 * and the current id to the view, which spawns one item per image and forwards the id of a clicked
 * one. The controller then changes the picture and closes the pop-up.
 */
#include "screens/home/profile_image_selection_pop_up.h"

#include "data/config_database.h"
#include "metagame/economy/player_actions.h"
#include "metagame/profile/private_profile.h"
#include "metagame/providers/providers.h"
#include "screens/game/view_controller_factory.h"
#include "services/audio/menu_audio_player.h"

namespace velkor {
namespace {

constexpr float ImageSide = 144.0f;

// The disc is larger than the picture by a small gap, so its edge shows as a ring around it; Setup
// recolours that ring to mark the selection.
void BuildProfileImageItem(ProfileImageItem& item) {
    using namespace theme;
    Compose(item, Layers(Disc(Color::Black, ImageSide + Gap::Small).Into(item._shadow),
                         Icon("", ImageSide).Into(item._profileImage))
                      .OnClick(item, &ProfileImageItem::Selected));
}

}  // namespace

void ProfileImageItem::Setup(const ProfileImageData& data, bool selected) {
    _id = data.id;
    _profileImage->SetSprite(data.sprite);
    _shadow->SetColor(selected ? _selectedColor : Color::Black);
}

// Rebuilds the grid from nothing, so it can be called again. Items, references and subscriptions
// are cleared together, since the last two belong to the items just destroyed.
void ProfileImageSelectionPopUpView::Setup(const ProfileImageSelectionPopUpModel& model) {
    _imagesContent->DestroyChildren();
    _profileImageItems.clear();
    _itemSubscriptions.Clear();
    for (const auto& image : *model.ProfileImages) {
        ProfileImageItem& item = theme::Spawn(*_imagesContent, BuildProfileImageItem);
        item.Setup(*image, image->id == model.SelectedId);
        // The subscription is stored with the others, so that the next Setup can end them all at
        // once.
        _itemSubscriptions += item.OnSelected.Subscribe([this](UniqueId id) { ImageSelected(id); });
        _profileImageItems.emplace_back(item);
    }
}

// The grid cells measure the same as the disc, not the picture, so neighbouring rings don't
// overlap.
void BuildProfileImageSelectionPopUpView(ProfileImageSelectionPopUpView& view) {
    using namespace theme;
    PopUp(
        view,
        Column(
            Gap::Medium, Title("profile.choose_picture"),
            Grid(6, {ImageSide + Gap::Small, ImageSide + Gap::Small}, Gap::Medium).Into(view._imagesContent)),
        CloseButton().OnClick(view, &ProfileImageSelectionPopUpView::Closed));
}

auto ViewControllerFactory::CreateProfileImageSelectionPopUp() const
    -> Made<ProfileImageSelectionPopUpController> {
    return Make<ProfileImageSelectionPopUpController>();
}

ProfileImageSelectionPopUpController::ProfileImageSelectionPopUpController(GameContext& gameContext,
                                                                           UIContext& uiContext)
    : AViewController(uiContext), _gameContext(gameContext) {
    Setup(gameContext);
}

// The parameter is ignored in favour of the stored context, which the constructor sets before it
// calls this.
void ProfileImageSelectionPopUpController::Setup(GameContext&) {
    // The image list is passed by address, not copied; the view reads it during its Setup and
    // keeps only the items made from it.
    _view->Setup(
        {&_gameContext.configDatabase->ProfileImages(), _gameContext.privateProfile->ProfileImageId()});
}

void ProfileImageSelectionPopUpController::RegisterViewEvents() {
    _subscriptions += _view->OnClosed.Subscribe([this] { OnClosed(); });
    _subscriptions +=
        _view->OnProfileImageSelected.Subscribe([this](UniqueId id) { OnProfileImageSelected(id); });
}

// Picking closes the pop-up by the same path as the close button, so the back sound is requested
// after the click sound.
void ProfileImageSelectionPopUpController::OnProfileImageSelected(UniqueId id) {
    _gameContext.menuAudioPlayer->MainClick();
    _gameContext.Actions().ChangeProfileImage(id);
    OnClosed();
}

void ProfileImageSelectionPopUpController::OnClosed() {
    _gameContext.menuAudioPlayer->MainBack();
    ClosePopUp();
}

}  // namespace velkor
