#include "app/game_client.h"
#include "app/race_series.h"
#include "engine/audio/sound_device.h"
#include "engine/audio/sound_engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/io/command_line.h"
#include "engine/io/files.h"
#include "engine/scene/world.h"
#include "engine/window/window.h"
#include "platform/system/player_storage.h"
#include "platform/system/url_opener.h"

namespace velkor {
namespace {

constexpr int HighestQualityTier = 4;

struct Flags {
    RaceSeries::Settings series;
    std::optional<int> quality;
    PixelSize size{1280, 720};
    std::optional<std::string> dataFolder;
};

RaceSeries::Mode ParseMode(std::string_view name) {
    using enum RaceSeries::Mode;
    if (name == "online") return Online;
    if (name == "time-trial") return TimeTrial;
    if (name == "intro") return Intro;
    if (name == "first-race") return FirstRace;
    throw std::invalid_argument(fmt::format("there is no mode \"{}\"; try -help", name));
}

std::optional<Flags> ReadFlags(const std::vector<std::string>& arguments) {
    Flags flags;
    std::string mode = "online";
    std::optional<std::string> server;
    std::optional<std::string> replay;
    CommandLine line(
        "velkor: the game. It races against bots on a server of its own, one track after another.");
    line.Option("mode", "NAME", "online, time-trial, intro or first-race", mode);
    line.Option("track", "ID", "the first track's id or name", flags.series.firstTrack);
    line.Option("join", "HOST:PORT", "race on a velkor-server -local that runs already", server);
    line.Switch("record", "keep the last online race, as MatchRecord/match_record in the data folder",
                flags.series.record);
    line.Option("replay", "FILE", "play a recorded match first", replay);
    line.Option("quality", "TIER", "0 to 4; otherwise as in the settings", flags.quality);
    line.Option("size", "WxH", "of the window, in pixels", flags.size);
    line.Option("data", "DIR", "keep settings and records here", flags.dataFolder);
    if (!line.Parse(arguments)) return std::nullopt;

    flags.series.mode = ParseMode(mode);
    if (flags.quality && (*flags.quality < 0 || *flags.quality > HighestQualityTier))
        throw std::invalid_argument(
            fmt::format("there is no quality tier {}; try 0 to {}", *flags.quality, HighestQualityTier));
    if (replay) {
        // Read before the window opens, so that a missing or unreadable file ends the program here.
        const std::string record = Files::Read(*replay);
        flags.series.replay.emplace(record.begin(), record.end());
    }
    if (server) flags.series.host = std::make_shared<RemoteRaceHost>(*server);
    return flags;
}

int Main(const std::vector<std::string>& arguments) {
    std::optional<Flags> flags = ReadFlags(arguments);
    if (!flags) return 0;
    Log::SetConsoleLevel(LogLevel::Warning);

    World world;
    Service<Random>().Seed(UnpredictableSeed());
    UsePlayerStorage(world,
                     flags->dataFolder ? UserFolders::Under(*flags->dataFolder) : UserFolders::Standard());
    world.Provide(std::make_shared<SoundEngine>(SoundDevice::Open()));
    world.Provide<UrlOpener>(std::make_shared<DesktopUrlOpener>());
    Window window({.width = flags->size.width, .height = flags->size.height});

    RaceSeries::Start(GameClient::Start(flags->quality), std::move(flags->series));
    window.Run();
    return world.ExitCode();
}

}  // namespace
}  // namespace velkor

int main(int argc, char** argv) {
    return velkor::RunProgram(argc, argv, velkor::Main);
}
