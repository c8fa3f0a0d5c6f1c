/*
 * Renders gallery entries to PNG files by running the real game client in a window and taking a
 * screenshot. For each entry, `Draw` starts a fresh client, signs in a sample player, shows the
 * entry, lets it run for its time and saves the last frame. Nothing is carried from one entry to
 * the next, at the cost of a full start for each. A failure throws and ends the whole run, leaving
 * the pictures already written.
 */
#include "screens/gallery/screen_gallery.h"

#include <filesystem>

#include "app/game_client.h"
#include "data/config_database.h"
#include "engine/scene/world.h"
#include "engine/window/image_files.h"
#include "engine/window/window.h"
#include "metagame/profile/private_profile.h"
#include "metagame/replies/profile_response.h"
#include "platform/system/player_storage.h"
#include "programs/sandbox/sandbox_scenes.h"
#include "screens/gallery/sample_player.h"
#include "ui/localization/language.h"
#include "ui/localization/localization_manager.h"

namespace velkor::sandbox {
namespace {

constexpr double FrameSeconds = 1.0 / 60.0;
/// What is baked when first seen needs a few drawn frames before the one that counts.
constexpr int DrawnFrames = 4;

void SelectLanguage(const std::string& id) {
    // The manager must already exist, which is why `Draw` calls this only after starting the
    // client.
    LocalizationManager& texts = *LocalizationManager::Instance();
    const LocalizationLanguage* language = FindLanguage(texts.BuildTimeLanguages(), id);
    if (!language) throw std::invalid_argument(fmt::format("there is no language \"{}\"", id));
    texts.SetPreferredLanguage(language->id);
}

/// Each picture in a world of its own, so that none sees what the one before left behind.
void Draw(const GalleryEntry& entry, const std::filesystem::path& file, PixelSize size,
          std::optional<int> quality, const std::optional<std::string>& language) {
    // Declared first so that it is destroyed last, after the window and whatever the entry
    // returned.
    World world;
    // Player storage points at a temporary folder before the client starts, keeping the user's own
    // folders out of it.
    UsePlayerStorage(world, UserFolders::Under(TemporaryFolder().Path()));
    Window window({fmt::format("Velkor: {}", entry.name), size.width, size.height, true});
    GameClient& client = GameClient::Start(quality);
    if (language) SelectLanguage(*language);
    client.StartAdsAndRating();
    // Sign-in advances as frames run, so the loop pumps the window until the task is done.
    const Task<> signIn = client.SignIn();
    while (!signIn.IsDone()) window.RunFrame(FrameSeconds);

    GameContext& game = client.Game();
    ProfileResponse reply = SamplePlayerReply(*game.configDatabase);
    // The entry adjusts the sample profile through a reference, so this has to come before the
    // profile is moved into the game.
    if (entry.stage) entry.stage(PlayerLedger{reply.profile, *game.configDatabase});
    game.SignIn(std::make_shared<PrivateProfile>(std::move(reply.profile), game.configDatabase));

    // Holds what the entry returned until the screenshot is taken.
    const std::shared_ptr<void> kept = entry.show(game, client.UI());
    // An entry of 0.5 seconds runs 30 frames: 26 with drawing off, then 4 drawn. An entry of 0
    // seconds still gets its 4 drawn frames.
    for (int left = std::max(static_cast<int>(entry.seconds / FrameSeconds), DrawnFrames); left > 0; --left) {
        window.SetDrawing(left <= DrawnFrames);
        window.RunFrame(FrameSeconds);
    }
    if (!SavePng(window.Screenshot(), file.string()))
        throw std::runtime_error(fmt::format("cannot write {}", file.string()));
    fmt::print("{}\n", file.string());
}

}  // namespace

void DrawScreenGallery(const std::filesystem::path& folder, PixelSize size, std::optional<int> quality,
                       const std::optional<std::string>& language, const std::optional<std::string>& only) {
    std::filesystem::create_directories(folder);
    for (const GalleryEntry& entry : AllGalleryEntries()) {
        // A name that matches no entry draws nothing and raises no error, though the folder is
        // created.
        if (only && entry.name != *only) continue;
        Draw(entry, folder / (entry.name + ".png"), size, quality, language);
    }
}

}  // namespace velkor::sandbox
