#pragma once

#include "ui/localization/remote_assets_client.h"

namespace velkor {

class LocalizationManager;

/// Refreshes the selected language from the service, and merges the new texts into the live table.
/// It gives nothing when another language was selected meanwhile. The manager must outlive the task.
Task<std::optional<RemoteAssetsClient::Outcome>> DownloadStrings(LocalizationManager& manager,
                                                                 RemoteAssetsClient client,
                                                                 double requestTimeout);

}  // namespace velkor
