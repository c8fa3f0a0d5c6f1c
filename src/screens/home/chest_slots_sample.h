#pragma once

#include "ui/templates/view_template.h"

namespace velkor {

class ConfigDatabase;
class UIRect;

/// The chest-slot widgets, each in a sample of its own, for the table of templates.
TemplateTable ChestSlotTemplates();

/// Every state of every chest-slot widget side by side on a panel under `parent`, for the gallery.
UIRect& ShowChestSlots(UIRect& parent, const ConfigDatabase& database);

}  // namespace velkor
