/*
 * Joins the row for the loading view, which presents itself, with the widget table.
 */
#include "ui/templates/ui_templates.h"

#include "ui/framework/loading.h"

namespace velkor {

TemplateTable UITemplates() {
    return JoinTables({
        {TemplateRow(BuildLoading, [](Loading& loading) { loading.Present(); })},

        WidgetTemplates(),

    });
}

}  // namespace velkor
