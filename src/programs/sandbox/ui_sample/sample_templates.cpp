/*
 * Supplies the sample's views as template rows, each pairing a builder with a function that fills
 * the built view with sample data.
 */
#include "programs/sandbox/ui_sample/sample_templates.h"

#include "programs/sandbox/ui_sample/gallery_view.h"
#include "programs/sandbox/ui_sample/sample_views.h"

namespace velkor {
namespace {

using namespace sample;

// The drivers are listed from most trophies to fewest, since the view numbers them in the order
// given. The names try the layout with markup characters, a very wide word and letters beyond
// ASCII. The fourth value marks the player, and is false where left out.
void ShowGallerySample(GalleryView& view) {
    view.Setup({.coins = 12450,
                .gems = 320,
                .drivers = {{"Mira", "se", 4210},
                            {"Okoro", "ng", 3985},
                            {"Valentina", "ar", 3720, true},
                            {"<b>Lind</b>", "dk", 3544},
                            {"Sato", "jp", 3302},
                            {"WWWWWWWWWWWWWWW", "mx", 2870},
                            {"Zoë", "nl", 2655},
                            {"Дмитрий", "kz", 2210},
                            {"Reyes", "es", 1984},
                            {"Noor", "ma", 1760}}});
}

}  // namespace

TemplateTable SampleTemplates() {
    return {
        TemplateRow(BuildHubView, [](HubView& view) { view.Setup({"Aloo", "content legal"}); }),
        TemplateRow(
            BuildAlertPopupView,
            [](AlertPopupView& view) { view.Setup({"Leave race?", "A bot will finish the race for you."}); }),
        TemplateRow(BuildGalleryView, ShowGallerySample),
    };
}

}  // namespace velkor
