/*
 * Declares the pop-up in which a player picks a profile picture. The choice travels as a UniqueId
 * at each level: an item raises its own id, the view has an event that carries one, and the
 * controller has a handler that takes one. The model tells the view what to list and which entry
 * is the present one.
 */
#pragma once

#include <vector>

#include "data/progression/profile_badges.h"
#include "screens/game/game_context.h"
#include "ui/framework/view.h"
#include "ui/framework/view_controller_base.h"
#include "ui/theme/theme.h"

namespace velkor {

struct ProfileImageSelectionPopUpModel {
    // Points to the list without owning it, so the list must live for as long as the model is
    // read. Null until it is set.
    const AssetList<ProfileImageData>* ProfileImages = nullptr;
    UniqueId SelectedId;
};

class ProfileImageItem final : public UIComponent {
public:
    void Setup(const ProfileImageData& data, bool selected);
    // Sends the id along, so that one handler can serve many items and still tell them apart.
    void Selected() { OnSelected(Id()); }
    UniqueId Id() const { return _id; }

    Event<UniqueId> OnSelected;
    Ref<Picture> _profileImage;
    Ref<Graphic> _shadow;
    Color _selectedColor = theme::Colors::Accent;

private:
    UniqueId _id;
};

/// Every picture that a player may show, the present one marked.
class ProfileImageSelectionPopUpView final : public AView<ProfileImageSelectionPopUpModel> {
public:
    void Setup(const ProfileImageSelectionPopUpModel& model) override;
    void Closed() { OnClosed(); }
    void ImageSelected(UniqueId id) { OnProfileImageSelected(id); }

    Event<UniqueId> OnProfileImageSelected;
    Event<> OnClosed;

    Ref<UIRect> _imagesContent;
    std::vector<Ref<ProfileImageItem>> _profileImageItems;

private:
    Subscriptions _itemSubscriptions;
};

void BuildProfileImageSelectionPopUpView(ProfileImageSelectionPopUpView& view);

class IProfileImageSelectionPopUp {
public:
    virtual ~IProfileImageSelectionPopUp() = default;
    virtual void Setup(GameContext& gameContext) = 0;
};

/// Sets the player's picture at once, tells the server without waiting, and closes.
class ProfileImageSelectionPopUpController final : public AViewController<ProfileImageSelectionPopUpView>,
                                                   public IProfileImageSelectionPopUp {
public:
    ProfileImageSelectionPopUpController(GameContext& gameContext, UIContext& uiContext);

    void Setup(GameContext& gameContext) override;

private:
    void RegisterViewEvents() override;
    void OnProfileImageSelected(UniqueId id);
    void OnClosed();

    // Held by reference: the context must outlive the controller.
    GameContext& _gameContext;
};

}  // namespace velkor
