/*
 * Joins the tables of the interface layer and of each screen area into one; an area whose table is
 * not listed here adds no templates to the result.
 */
#include "screens/view_templates.h"

#include "screens/home/chest_slots_sample.h"
#include "ui/templates/ui_templates.h"

namespace velkor {

TemplateTable AllViewTemplates() {
    return JoinTables({
        UITemplates(),
        PopUpTemplates(),
        HudTemplates(),
        PodiumTemplates(),
        HomeTemplates(),
        ChestSlotTemplates(),
        SettingsTemplates(),
        RewardTemplates(),
        MatchmakingTemplates(),
        TourMapTemplates(),
        GarageTemplates(),
        FTUETemplates(),
        StoreTemplates(),
        TrophyRoadTemplates(),
        OfferTemplates(),
    });
}

}  // namespace velkor
