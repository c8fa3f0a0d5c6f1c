#pragma once

#include <string>
#include <vector>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/graphics/picture.h"
#include "engine/canvas/text/label.h"
#include "ui/framework/view.h"

namespace velkor::sample {

struct GalleryModel {
    struct Driver {
        std::string name;
        std::string country;
        int trophies = 0;
        bool isPlayer = false;
    };

    int coins = 0;
    int gems = 0;
    std::vector<Driver> drivers;
};

/// One row of the gallery's list.
class GalleryRowView final : public UIComponent {
public:
    void Setup(int rank, const GalleryModel::Driver& driver);

    Ref<Graphic> plate;
    Ref<Label> rank;
    Ref<Picture> flag;
    Ref<Label> name;
    Ref<Label> trophies;
};

/// The pieces of the theme kit on one screen: a reference for the look, and for how a view is written.
class GalleryView final : public AView<GalleryModel> {
public:
    void Setup(const GalleryModel& model) override;
    void SelectTab(size_t index);

    Event<> BackPressed;
    Event<> RacePressed;

    Ref<Label> coins;
    Ref<Label> gems;
    Ref<UIRect> list;
    std::vector<Ref<Button>> tabs;
};

void BuildGalleryView(GalleryView& view);

}  // namespace velkor::sample
