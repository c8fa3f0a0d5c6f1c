#pragma once

#include "ui/templates/view_template.h"

/// The templates of this layer. Each area keeps its table beside its views.
namespace velkor {

TemplateTable WidgetTemplates();

/// All of the above, and the framework's own.
TemplateTable UITemplates();

}  // namespace velkor
