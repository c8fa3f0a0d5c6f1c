#pragma once

#include "ui/templates/view_template.h"

/// The templates of the game's screens. Each area keeps its table beside its views.
namespace velkor {

TemplateTable PopUpTemplates();
TemplateTable HudTemplates();
TemplateTable PodiumTemplates();
TemplateTable HomeTemplates();
TemplateTable SettingsTemplates();
TemplateTable RewardTemplates();
TemplateTable MatchmakingTemplates();
TemplateTable TourMapTemplates();
TemplateTable GarageTemplates();
TemplateTable FTUETemplates();
TemplateTable StoreTemplates();
TemplateTable TrophyRoadTemplates();
TemplateTable OfferTemplates();

/// All of the above, and those of the interface layer.
TemplateTable AllViewTemplates();

}  // namespace velkor
