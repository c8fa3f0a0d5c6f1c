/*
 * Starts the game from its command line. ReadFlags checks the arguments and turns them into Flags
 * before anything opens; Main then sets up the world, the storage, the window, the sound and the
 * billing outcome, and starts the client. From there it goes one of two ways: straight into a
 * series of races, or into the app with a metagame address, for which it may start a local
 * backend. Window::Run then holds control until the game ends.
 */
#include "app/app.h"
#include "app/game_client.h"
#include "app/local_backend.h"
#include "app/race_series.h"
#include "engine/audio/sound_device.h"
#include "engine/audio/sound_engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/io/command_line.h"
#include "engine/io/files.h"
#include "engine/scene/world.h"
#include "engine/window/window.h"
#include "net/record/match_record.h"
#include "platform/billing/billing_stand_in.h"
#include "platform/system/player_storage.h"
#include "platform/system/url_opener.h"

namespace velkor {
namespace {

constexpr int HighestQualityTier = 4;

struct Flags {
    RaceSeries::Settings series;
    bool straightIntoRace = false;  ///< for whoever wants a race at once: the bench, the rehearsal
    std::optional<std::string> metagame;
    std::optional<int> quality;
    PixelSize size{1280, 720};
    std::optional<std::string> dataFolder;
    BillingStandIn::Outcome billing = BillingStandIn::Outcome::Succeed;
};

// Matches the whole name, with case; any other throws, so a misspelt mode never falls back to the
// default.
RaceSeries::Mode ParseMode(std::string_view name) {
    using enum RaceSeries::Mode;
    if (name == "online") return Online;
    if (name == "time-trial") return TimeTrial;
    if (name == "intro") return Intro;
    if (name == "first-race") return FirstRace;
    throw std::invalid_argument(fmt::format("there is no mode \"{}\"; try -help", name));
}

// Gives nothing when Parse returns false, on which Main ends with code 0. Values that cannot be
// used throw instead.
std::optional<Flags> ReadFlags(const std::vector<std::string>& arguments) {
    Flags flags;
    // These four stay text at first: each is converted once parsing is over, and whether it was
    // given at all helps to decide straightIntoRace.
    std::optional<std::string> mode;
    std::optional<std::string> server;
    std::optional<std::string> replay;
    std::optional<std::string> billing;
    CommandLine line(
        "velkor: the game. Without a metagame address it uses the backend on this machine, and starts one of "
        "its own when none runs. -mode, -track, -join, -replay and -record go straight into a race instead, "
        "one track after another.");
    line.Option("metagame", "HOST:PORT", "the metagame server", flags.metagame);
    line.Option("mode", "NAME", "online, time-trial, intro or first-race", mode);
    line.Option("track", "ID", "the first track's id or name", flags.series.firstTrack);
    line.Option("join", "HOST:PORT", "race on a velkor-server -local that runs already", server);
    line.Switch("record", "keep the last online race, as MatchRecord/match_record in the data folder",
                flags.series.record);
    line.Option("replay", "FILE", "play a recorded match first", replay);
    line.Option("quality", "TIER", "0 to 4; otherwise as in the settings", flags.quality);
    line.Option("size", "WxH", "of the window, in pixels", flags.size);
    line.Option("data", "DIR", "keep settings and records here", flags.dataFolder);
    line.Option("billing", "OUTCOME",
                "how the stand-in billing service answers purchases: succeed, cancel, fail or silent",
                billing);
    if (!line.Parse(arguments)) return std::nullopt;

    // Any one of the five is enough: a track alone starts a race in the default mode. The quality,
    // size, data and billing options leave the choice as it is.
    flags.straightIntoRace = mode || flags.series.firstTrack || server || replay || flags.series.record;
    if (mode) flags.series.mode = ParseMode(*mode);
    if (flags.metagame) AddressProvider{*flags.metagame}.Address();  // a bad one ends the program here
    // Both ends are allowed, so 0 and 4 pass while -1 and 5 throw. Without the option the tier
    // stays empty and goes to the client like that.
    if (flags.quality && (*flags.quality < 0 || *flags.quality > HighestQualityTier))
        throw std::invalid_argument(
            fmt::format("there is no quality tier {}; try 0 to {}", *flags.quality, HighestQualityTier));
    if (replay) {
        // Read before the window opens, so that a missing or unreadable file ends the program here.
        const std::string record = Files::ReadRegular(*replay, MatchRecord::MaxBytes);
        flags.series.replay.emplace(record.begin(), record.end());
    }
    if (server) flags.series.host = std::make_shared<RemoteRaceHost>(*server);
    if (billing) flags.billing = BillingStandIn::ParseOutcome(*billing);
    return flags;
}

int Main(const std::vector<std::string>& arguments) {
    std::optional<Flags> flags = ReadFlags(arguments);
    if (!flags) return 0;
    Log::SetConsoleLevel(LogLevel::Warning);

    // Declared before the window and the backend, so it is destroyed after both; the services used
    // below are reached through it.
    World world;
    Service<Random>().Seed(UnpredictableSeed());
    // A folder given with -data takes the place of the user's standard ones, for the storage and
    // for the backend's log alike.
    const UserFolders folders =
        flags->dataFolder ? UserFolders::Under(*flags->dataFolder) : UserFolders::Standard();
    UsePlayerStorage(world, folders);
    // Its race server comes up while the game does.
    if (flags->straightIntoRace) RaceSeries::PrepareFirstRace(flags->series);
    // The window first: without a display, the line that says so must not come after the sound device's.
    Window window({.width = flags->size.width, .height = flags->size.height});
    world.Provide(std::make_shared<SoundEngine>(SoundDevice::Open()));
    world.Provide<UrlOpener>(std::make_shared<DesktopUrlOpener>());
    // Set before the client starts, so that no purchase can be answered with another outcome than
    // the one asked for.
    Service<BillingStandIn>().outcome = flags->billing;

    // Kept at this level so that a backend started below lives until Run has returned. It stays
    // null for a race or when a metagame address was given.
    std::unique_ptr<LocalBackend> backend;
    GameClient& client = GameClient::Start(flags->quality);
    if (flags->straightIntoRace) {
        // The settings are moved away here, so flags->series must not be read after this;
        // PrepareFirstRace has had its use of them above.
        RaceSeries::Start(client, std::move(flags->series));
    } else {
        if (!flags->metagame)
            backend = LocalBackend::StartUnlessRunning(flags->dataFolder, folders.Logs() / "backend.log");
        // Without -metagame the client connects to LocalBackend::Address, whether a backend was
        // already running there or has just been started.
        App::Start(client, {AddressProvider{flags->metagame.value_or(LocalBackend::Address)}});
    }
    window.Run();
    return world.ExitCode();
}

}  // namespace
}  // namespace velkor

int main(int argc, char** argv) {
    return velkor::RunProgram(argc, argv, velkor::Main);
}
