#pragma once

#include "screens/garage/car_selection_view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

class GameContext;

class ICarSelectionController {
public:
    virtual ~ICarSelectionController() = default;

    virtual void Setup(GameContext& gameContext) = 0;
};

/// The car roster: pressing a card opens that car's screen.
class CarSelectionController final : public AViewController<CarSelectionView>,
                                     public ICarSelectionController {
public:
    explicit CarSelectionController(UIContext& uiContext) : AViewController(uiContext) {}

    void Setup(GameContext& gameContext) override;
    /// For the first-time steps; null when no card is the active car's.
    CarThumbnailView* GetSelectedCarThumbnailView() const { return _view->GetSelectedCarThumbnailView(); }

    static CarSelectionModel BuildModel(const GameContext& gameContext);

private:
    void RegisterViewEvents() override;
    void OnResync() { _view->Setup(BuildModel(*_gameContext)); }
    void OnThumbnailPressed(UniqueId carId);

    GameContext* _gameContext = nullptr;
};

}  // namespace velkor
