/*
 * Plays the search for a race against a scripted server, from the first request to a found race, a
 * refusal, a cancel or a lost connection. The fixture puts matchmaking on top of a blank map and
 * home, so a test can tell from the navigator where the player ends up. Search opens the screen,
 * which sends the find request; the outcome then comes as a push built by Found, or as a direct
 * call of ConnectionResult. Pushes and navigation take effect over the following frames, so the
 * tests step before they look.
 */
#include "art/pictures/catalogue_pictures.h"
#include "art/showroom/showroom_scenes.h"
#include "data/config_database.h"
#include "data/match/player_deck.h"
#include "data/race/track_data.h"
#include "engine/canvas/canvas.h"
#include "screens/matchmaking/matchmaking_view_controller.h"
#include "screens/matchmaking/matchmaking_widgets.h"
#include "tests/screens/screen_test_base.h"
#include "tests/screens/scripted_metagame.h"

namespace velkor {
namespace {

using testing::IsEmpty;

constexpr const char* FindRoute = "metagame.matchmakingHandler.findMatch";
constexpr const char* CancelRoute = "metagame.matchmakingHandler.cancel";
// Unlike the two routes above, this one is never requested by the client; the tests push messages
// in on it.
constexpr const char* PushRoute = "metagame.matchFoundPush";

class Matchmaking : public ScreenTest {
protected:
    Matchmaking() {
        // Twenty frames make a second, so Run(0.2) below is four frames.
        frameSeconds = 0.05;
        showroom::RegisterScenes();
        game.UseProviders(std::make_shared<Providers>(client, game.configDatabase));
        for (const auto id : {GameStateId::Home, GameStateId::TourMap})
            navigator.RegisterState(id, std::make_shared<BlankState>(factory, cameras));
        navigator.RegisterState(GameStateId::Matchmaking,
                                std::make_shared<MatchmakingState>(factory, cameras));
        // The map lies over home, so a search that ends leads to the map, and a step back too many
        // would show as home.
        navigator.PushState(GameStateId::Home);
        navigator.PushState(GameStateId::TourMap);
    }

    void Search() {
        navigator.PushState(GameStateId::Matchmaking);
        Step(2);
    }

    // Valid only after Search has put the state on the stack. The cast to a reference throws
    // std::bad_cast for a state of another type instead of giving null.
    MatchmakingViewController& Controller() {
        return *dynamic_cast<AGameState&>(navigator.PeekState(GameStateId::Matchmaking))
                    .FindController<MatchmakingViewController>();
    }
    MatchmakingView& View() { return Controller().GetView(); }

    /// A push that found a race of the local player and two rivals, on the first tour's last track.
    std::string Found(std::string matchId = "6b1c3a5e-0c4b-4c53-9d8e-2f1a7d3e4b5c") const {
        const ConfigDatabase& database = *game.configDatabase;
        const auto tour = database.GetFirstTour();
        const UniqueId track = tour->config->tracks.back().trackId;
        // An id dumped as JSON brings its own quotes, so those placeholders have none, while the
        // match id and the name are plain text and are quoted in the format.
        const auto profile = [&](UniqueId id, const std::string& name) {
            return fmt::format(R"({{"PublicId":{},"PlayerName":"{}","Trophies":12,"FlagId":{},
                "SelectedDeck":{{"Car":{{"Id":{},"Metadata":{{"PartLevels":{{"master":1}}}}}}}}}})",
                               ToJson(id).Dump(), name, ToJson(database.Flags()[0]->id).Dump(),
                               ToJson(database.Cars()[0]->id).Dump());
        };
        return fmt::format(
            R"({{"Code":"200","Host":"127.0.0.1","Port":1,"MatchID":"{}","TourID":{},"TrackId":{},
            "MatchProfiles":[{},{},{}]}})",
            matchId, ToJson(tour->id).Dump(), ToJson(track).Dump(),
            profile(game.privateProfile->publicId, "Me"), profile(UniqueId::Generate(), "Mira"),
            profile(UniqueId::Generate(), "Okoro"));
    }

    /// The push with other JSON in place of the given id: by default an id that no catalogue knows.
    static std::string Unknown(std::string push, UniqueId id,
                               const std::string& other = ToJson(UniqueId::Generate()).Dump()) {
        // Replaces the first occurrence only. The three profiles share one car id, so for a car
        // just the first profile, the local player's, is changed. If the id is not in the push,
        // find gives npos and replace throws std::out_of_range, so a case cannot pass unnoticed
        // with an unchanged push.
        const std::string known = ToJson(id).Dump();
        return push.replace(push.find(known), known.size(), other);
    }

    Navigator& navigator = *uiContext.navigator;
    std::shared_ptr<ScriptedMetagameClient> client = std::make_shared<ScriptedMetagameClient>();
};

TEST_F(Matchmaking, ARaceFoundAtOnceStopsTheRollerOnItsTrackAndCountsDown) {
    Search();
    EXPECT_EQ(client->Count(FindRoute), 1u);
    EXPECT_EQ(client->bodies.back()["Mode"].AsString(), "Versus");
    Run(0.2);  // before the roller has begun to roll
    client->Push(PushRoute, Found());
    Step();
    EXPECT_FALSE(ui.IsVisible("Back"));
    // The push holds three profiles; the local player is recognised by the public id and left out,
    // which leaves two cards.
    EXPECT_EQ(View().opponentsView->opponentsContainer->Owner().Children().size(), 2u);
    const auto tour = game.configDatabase->GetFirstTour();
    const std::string chosen =
        LocalizedText(game.configDatabase->Tracks()[tour->config->tracks.back().trackId]->trackTitle);
    Run(1.0);
    EXPECT_EQ(View().trackThumbRoller->fadingInView->trackNameLbl->Text(), chosen);
    EXPECT_EQ(View().trackInfoLbl->Text(), chosen);
    // Both labels hold the name, yet it may be visible once only, so one of the two has to be
    // hidden.
    EXPECT_EQ(std::ranges::count(ui.Texts(), chosen), 1) << "named under its picture, and only there";
    EXPECT_TRUE(ui.IsVisible("matchmaking.starts_in"));
    EXPECT_THAT(log.Errors(), IsEmpty());

    // Each number of the countdown stands for its own second; none leaves a blank behind it.
    TweenCountdown& countdown = *View().tweenCountdown;
    // Started afresh so that the half-second samples line up with the numbers. Each is read in the
    // middle of its second, fully faded in and with the previous one gone, and the second Run
    // carries on to the end of that second.
    countdown.Play();
    for (const char* number : {"3", "2", "1"}) {
        Run(0.5);
        EXPECT_EQ(countdown.fadingInLbl->Text(), number);
        EXPECT_FLOAT_EQ(countdown.fadingInCanvasGroup->Alpha(), 1.0f) << number;
        EXPECT_FLOAT_EQ(countdown.fadingOutCanvasGroup->Alpha(), 0.0f) << number;
        Run(0.5);
    }
}

// The card shows the rival's car as it will stand on the grid and on the podium, not the catalogue's picture.
TEST_F(Matchmaking, ARivalsCardShowsItsCarInTheLooksThatItRacesIn) {
    const ConfigDatabase& database = *game.configDatabase;
    MatchProfile::Deck deck;
    deck.car.id = database.Cars()[0]->id;
    deck.paintId = database.Paints()[2]->id;
    deck.patternId = database.Patterns()[1]->id;
    deck.decalId = database.Decals()[0]->id;
    std::string push = Found();
    // The fragment ends with a comma because it is inserted right after the opening brace of the
    // deck, in front of the car.
    const std::string looks =
        fmt::format(R"("PaintId":{},"PatternId":{},"DecalId":{},)", ToJson(deck.paintId).Dump(),
                    ToJson(deck.patternId).Dump(), ToJson(deck.decalId).Dump());
    const std::string selected = R"("SelectedDeck":{)";
    // The search for the deck begins at the first rival's name, so the looks go to that rival and
    // the other two profiles keep a plain car.
    push.insert(push.find(selected, push.find("Mira")) + selected.size(), looks);
    Search();
    client->Push(PushRoute, push);
    Step();
    std::vector<std::string> pictures;
    for (const SceneObject* card : View().opponentsView->opponentsContainer->Owner().Children())
        pictures.push_back(card->GetComponent<MatchmakingOpponentThumbView>()->carImg->SpriteName());
    const std::string dressed = CarPicture(*PlayerDeck(deck, database).Car());
    // If the dressed picture had the same name as the catalogue's, the comparison of the two cards
    // below could not tell them apart.
    EXPECT_NE(dressed, database.Cars()[0]->icon);
    EXPECT_THAT(pictures, testing::ElementsAre(dressed, database.Cars()[0]->icon));
}

TEST_F(Matchmaking, RivalsFadeInOneAfterAnotherForAsLongAsTheirTemplateSays) {
    auto& rivals = theme::Spawn(Service<Canvas>().Root(), BuildMatchmakingOpponentsFoundView);
    rivals.thumbFadeSeconds = 1.0f;  // as a template may have it
    // The third card starts after two delays and then needs a full fade, hence 1.0 plus twice the
    // delay for three cards.
    EXPECT_FLOAT_EQ(rivals.GetAnimationTime(3), 1.0f + 2.0f * rivals.inbetweenDelay);
    // The fade time is set before this call, as nothing later in the test starts the fades.
    rivals.Setup(std::vector<MatchmakingOpponentThumbViewModel>(3));
    const auto alpha = [&](size_t i) {
        return rivals.opponentsContainer->ActiveChildren()[i]
            ->Owner()
            .GetComponent<MatchmakingOpponentThumbView>()
            ->tweenAlpha->Alpha();
    };
    Run(0.6);
    EXPECT_GT(alpha(0), 0.0f);
    EXPECT_LT(alpha(0), 1.0f) << "still fading";
    EXPECT_LT(alpha(2), alpha(0)) << "the last began later";
    Run(rivals.GetAnimationTime(3));
    EXPECT_EQ(alpha(2), 1.0f);
}

TEST_F(Matchmaking, RefusedSearchesEndOnTheMapWithTheirCode) {
    struct Case {
        std::string push;
        const char* code;
    };
    // The cases are a refusal by the server, an unreadable match id, then ids of a tour, a track
    // and a car that the catalogue lacks, and last a tour and a track whose values are not ids at
    // all. A race that cannot be read ends like one that was refused, with code 400.
    for (const auto& [push, code] :
         {Case{R"({"Code":"400","Msg":"full"})", "400"}, Case{Found("not an id"), "400"},
          Case{Unknown(Found(), game.configDatabase->GetFirstTour()->id), "400"},
          Case{Unknown(Found(), game.configDatabase->GetFirstTour()->config->tracks.back().trackId), "400"},
          Case{Unknown(Found(), game.configDatabase->Cars()[0]->id), "400"},
          Case{Unknown(Found(), game.configDatabase->GetFirstTour()->id, R"("Lagoon")"), "400"},
          Case{Unknown(Found(), game.configDatabase->GetFirstTour()->config->tracks.back().trackId, "17"),
               "400"}}) {
        Search();
        client->Push(PushRoute, R"({"Code":"300"})");                    // still searching: nothing changes
        client->Push(PushRoute, R"({"Code":"300","TourID":"Lagoon"})");  // unreadable, but no race found
        Step();
        EXPECT_EQ(navigator.CurrentState(), GameStateId::Matchmaking);
        client->Push(PushRoute, push);
        Step(2);
        EXPECT_EQ(navigator.CurrentState(), GameStateId::TourMap) << push;
        EXPECT_TRUE(ui.Shows(fmt::format("{}\n{}", code, LocalizedText("error.find_match_connection_fail"))));
        // The cases expect the same text, so an error left open from one round would satisfy the
        // check of the next.
        uiContext.popUpManager->ClearStack();
    }
    // Here the request itself fails, with no push at all, and the code is 402 instead of 400.
    client->failing.insert(FindRoute);
    Search();
    EXPECT_TRUE(ui.Shows("402\n" + LocalizedText("error.find_match_connection_fail")));
    EXPECT_EQ(navigator.CurrentState(), GameStateId::TourMap);
}

TEST_F(Matchmaking, ACancelPressedTwiceGoesBackOnce) {
    // With the reply held, the second click falls while the first cancel is still waiting. If both
    // went through, the second step back would take the player from the map to home.
    client->held.insert(CancelRoute);
    Search();
    ui.Click("Back");
    ui.Click("Back");
    client->Release(CancelRoute);
    Step(2);
    EXPECT_EQ(client->Count(CancelRoute), 1u);
    EXPECT_EQ(navigator.CurrentState(), GameStateId::TourMap);
    EXPECT_TRUE(navigator.CanBack()) << "home is still below the map";
}

TEST_F(Matchmaking, AScreenThatWasLeftNeitherSearchesAgainNorNavigates) {
    Search();
    MatchmakingViewController& controller = Controller();
    // Shares ownership of the controller, so it can still be called after its screen has been
    // left. Its late ConnectionResult must then do nothing.
    const auto kept = controller.shared_from_this();
    client->Push(PushRoute, Found());
    Step();
    // This leaves the screen by another way than the Back button, so no cancel request may be
    // sent.
    game.Resync();  // back to the map, without telling the server
    Step(2);
    EXPECT_EQ(navigator.CurrentState(), GameStateId::TourMap);
    EXPECT_EQ(client->Count(CancelRoute), 0u);
    controller.ConnectionResult(false, {});
    Step(2);
    EXPECT_EQ(client->Count(FindRoute), 1u);
    EXPECT_EQ(navigator.CurrentState(), GameStateId::TourMap);
}

// The opening search and two repeats make three requests. The third failure sends no fourth; it
// returns to the map with code 403, which sets it apart from a refused or failed search.
TEST_F(Matchmaking, AFailedConnectionSearchesAgainTwiceAndThenGivesUp) {
    Search();
    Controller().ConnectionResult(false, {});
    Controller().ConnectionResult(false, {});
    EXPECT_EQ(client->Count(FindRoute), 3u);
    Controller().ConnectionResult(false, {});
    Step(2);
    EXPECT_EQ(navigator.CurrentState(), GameStateId::TourMap);
    EXPECT_TRUE(ui.Shows("403\n" + LocalizedText("error.find_match_connection_fail")));
}

TEST_F(Matchmaking, ASearchAfterOneThatFoundItsRaceStartsAfresh) {
    Search();
    client->Push(PushRoute, Found());
    Step();
    ASSERT_FALSE(ui.IsVisible("Back"));
    // Three failures use up the two repeats and end the visit after the race was found, when Back
    // was hidden and the rivals were on screen.
    for (int attempt = 0; attempt < 3; ++attempt) Controller().ConnectionResult(false, {});
    Step(2);
    ASSERT_EQ(navigator.CurrentState(), GameStateId::TourMap);
    uiContext.popUpManager->ClearStack();
    // The navigator holds one registered matchmaking state, so what the first visit changed on
    // screen must be undone for the second.
    Search();
    EXPECT_TRUE(ui.IsVisible("Back"));
    EXPECT_FALSE(View().rewardsView->Owner().IsActive());
}

}  // namespace
}  // namespace velkor
