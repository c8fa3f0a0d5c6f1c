/*
 * Sets up the showroom scenes with a car or view chosen from the command line. Each function first
 * builds its scene, then finds in it the component it needs and hands it the car; the podium shows
 * a sample view instead. The garage alone goes on reacting to keys, through a component that keeps
 * counters and turns them into catalogue entries every frame.
 */
#include "art/showroom/showroom_scenes.h"

#include "art/pictures/catalogue_pictures.h"
#include "art/showroom/garage_car_visual_controller.h"
#include "art/showroom/matchmaking_camera_controller.h"
#include "data/config_database.h"
#include "engine/canvas/canvas.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "graphics/showroom/car_presentation.h"
#include "programs/sandbox/sandbox_scenes.h"
#include "screens/race/podium/podium_view.h"
#include "screens/view_templates.h"
#include "ui/localization/localization_manager.h"

namespace velkor::sandbox {
namespace {

// Without a car option the first car in the catalogue is taken; otherwise `storeVisualName` must
// match exactly, and an unknown name throws.
int CarIndex(const Options& options) {
    const auto& cars = ConfigDatabase::BuiltIn()->Cars();
    for (int i = 0; i < static_cast<int>(cars.Count()); ++i) {
        if (!options.car || cars[i]->storeVisualName == *options.car) return i;
    }
    throw std::invalid_argument(fmt::format("there is no car named \"{}\"", *options.car));
}

const CarData& ChosenCar(const Options& options) {
    return *ConfigDatabase::BuiltIn()->Cars()[CarIndex(options)];
}

/// Steps through the catalogue's cars and looks.
class GarageKeys final : public Component {
public:
    GarageKeys(GarageCarVisualController& garage, int car) : _garage(garage), _car(car) {}

private:
    /// Choice 0 is none.
    template <class Asset>
    static const Asset* Chosen(const AssetList<Asset>& list, int choice) {
        // The range is one longer than the list, to make room for none. With three assets there
        // are four choices: 0 gives null and 3 gives `list[2]`.
        const int index = WrapIndex(choice, static_cast<int>(list.Count()) + 1);
        return index == 0 ? nullptr : list[index - 1].get();
    }

    void OnUpdate() override {
        const Input& input = Service<Input>();
        // Key presses count as 0 or 1, so Right adds one, Left takes one away, and both in the
        // same frame cancel out. The counters run freely and are wrapped only where they are used.
        _car += input.WasPressed(Key::Right) - input.WasPressed(Key::Left);
        _paint += input.WasPressed(Key::Up) - input.WasPressed(Key::Down);
        _pattern += input.WasPressed(Key::P);
        _decal += input.WasPressed(Key::D);
        if (input.WasPressed(Key::H)) _garage->Setup();
        if (input.WasPressed(Key::U)) _garage->SetupUpgrade();
        if (input.WasPressed(Key::C)) _garage->SetupCustomization();
        if (input.WasPressed(Key::Space)) _garage->PlayLevelUpParticle();

        const auto database = ConfigDatabase::BuiltIn();
        // Called every frame, whether or not a key was pressed, so the garage always receives the
        // current combination. The local `database` keeps the catalogue alive while pointers into
        // it are passed.
        _garage->SetCarVisual(*database->Cars()[WrapIndex(_car, static_cast<int>(database->Cars().Count()))],
                              {Chosen(database->Patterns(), _pattern), Chosen(database->Decals(), _decal),
                               Chosen(database->Paints(), _paint)});
    }

    Ref<GarageCarVisualController> _garage;
    int _car;
    // Paint, pattern and decal all start at 0, the choice that means none.
    int _paint = 0;
    int _pattern = 0;
    int _decal = 0;
};

}  // namespace

void GarageScene(const Options& options) {
    showroom::BuildGarageScene();
    // The result is dereferenced unchecked, so the scene has to be built first and must contain
    // this component.
    auto& garage = *SceneObject::FindComponent<GarageCarVisualController>();
    garage.Owner().AddComponent<GarageKeys>(garage, CarIndex(options));
}

void PresentationScene(const Options& options) {
    showroom::BuildCarPresentationScene();
    SpawnDisplayCar(ChosenCar(options), SceneObject::FindComponent<CarPresentationConfig>()->GetCarPivot());
}

void MatchmakingScene(const Options& options) {
    showroom::BuildMatchmakingScene();
    auto& stage = *SceneObject::FindComponent<MatchmakingCameraController>();
    stage.InstantiateCar(ChosenCar(options), {});
    stage.SetCamera(theme::Area().Anchors({0.05f, 0.1f}, {0.65f, 0.75f}).Build(Service<Canvas>().Root()), {});
}

void PodiumScene(const Options& options) {
    showroom::BuildPodiumScene();
    // Texts, pictures and templates are all registered before the view is created from its
    // template below.
    LocalizationManager::Start(options.language);
    RegisterCataloguePictures();
    const TemplateTable table = AllViewTemplates();
    RegisterTemplates(table);
    // Relies on the table holding an entry with exactly this name; a failed search would return
    // the end iterator, which must not be dereferenced.
    auto& view = *ShowWithSample(*std::ranges::find(table, "PodiumView", &ViewTemplate::name))
                      .GetComponent<PodiumView>();
    // The lambda refers to the view itself, which belongs to the scene and not to this function.
    // Continue lifts the blocker, then replaces the podium's interface with the race details.
    view.OnContinuePressed.Connect([&view] {
        view.SetBlockerPanel(false);
        view.HideRacePodiumUI();
        view.ShowRaceDetails();
    });
}

}  // namespace velkor::sandbox
