#pragma once

#include "ui/templates/view_template.h"

namespace velkor {

/// The templates of the interface's own sample: its hub, its alert and the gallery of the theme kit.
TemplateTable SampleTemplates();

}  // namespace velkor
