/*
 * Draws the tier badge of the piggy bank: the player's picture and a rank on a card styled by
 * level. Setup writes the picture and the rank, then looks the level up in levelsSettings and
 * applies that entry's colours, pattern and dark layer. The builder fills levelsSettings along
 * with the widgets, so a built view is ready for Setup, and a new look needs only another entry in
 * that list.
 */
#include "screens/store/piggy_bank_level_view.h"

#include <array>

#include "engine/canvas/graphics/picture.h"
#include "engine/canvas/graphics/ui_shape.h"
#include "engine/canvas/text/label.h"
#include "engine/scene/scene_object.h"
#include "ui/theme/theme.h"

namespace velkor {

std::string_view PiggyBankLevelView::ConvertLevelToRankString(int level) {
    static constexpr std::array<std::string_view, 10> Ranks{"D",  "C",  "B",   "A",  "S",
                                                            "S+", "SS", "SS+", "SX", "X"};
    // Level 1 maps to index 0, so 1 gives "D", 5 gives "S" and 10 gives "X", while 0 and 11 give
    // "E". The returned view points at a string literal, so it stays valid after the call.
    return level >= 1 && level <= std::ssize(Ranks) ? Ranks[level - 1] : "E";
}

void PiggyBankLevelView::Setup(std::string_view profileSprite, int level) {
    imagePlayer->SetSprite(profileSprite);
    textRank->SetText(ConvertLevelToRankString(level));
    // The picture and the rank are already set by now, so a view without looks still shows them in
    // its template's colours. Past this line front() is valid.
    if (levelsSettings.empty()) return;
    // Only an exact level matches; there is no step down to the nearest lower entry.
    const auto listed = std::ranges::find(levelsSettings, level, &LevelSettings::level);
    const LevelSettings& look = listed != levelsSettings.end() ? *listed : levelsSettings.front();
    imageBgDark->Owner().SetActive(look.bgDark);
    imageHeader->SetColor(look.colorHeader);
    // Labels take one colour: the one of three corners of the header's gradient.
    textHeader->SetColor(look.colorHeaderText2);
    // Pointers to the Refs, so that the loop can test each one for a missing pattern before using
    // it.
    const std::array patterns{&bgPattern1, &bgPattern2, &bgPattern3};
    // At most one pattern stays on, by its 0-based number: 1 shows bgPattern2. A number outside 0
    // to 2 hides all three.
    for (size_t index = 0; index < patterns.size(); ++index) {
        if (*patterns[index])
            (*patterns[index])->SetActive(static_cast<int>(index) == look.backgroundPattern);
    }
    gradientBg->SetColor(look.colorBackground1);
    gradientBg->SetGradient(look.colorBackground2);
    for (const auto& label : {textDriverCredit, textPilotRegister, textRank})
        label->SetColor(look.colorContentText);
}

void BuildPiggyBankLevelView(PiggyBankLevelView& view) {
    using namespace theme;
    constexpr Vector2 CardSize{360.0f, 180.0f};
    // The dark flag sets both the dark layer and the colour of the content text, so the two cannot
    // drift apart. The designated initialisers have to keep the order in which LevelSettings
    // declares its fields.
    const auto look = [](int level, Color header, Color ground, Color ground2, int pattern, bool dark) {
        return PiggyBankLevelView::LevelSettings{.level = level,
                                                 .colorHeader = header,
                                                 .colorHeaderText1 = Colors::Text,
                                                 .colorHeaderText2 = Colors::Ink,
                                                 .backgroundPattern = pattern,
                                                 .colorBackground1 = ground,
                                                 .colorBackground2 = ground2,
                                                 .colorContentText = dark ? Colors::Text : Colors::Ink,
                                                 .bgDark = dark};
    };
    // The first entry doubles as the fallback, so level 0 has to stay in front. Levels 2, 4, 6, 8
    // and 9 have no entry and take its look, though each still shows its own rank.
    view.levelsSettings = {look(0, Colors::Muted, Colors::Raised, Colors::Panel, 0, true),
                           look(1, Colors::Good, Colors::Panel, Colors::Raised, 0, true),
                           look(3, Colors::Accent, Colors::Panel, Colors::Raised, 1, true),
                           look(5, Colors::SoftCurrency, Colors::SoftCurrency, Colors::Action, 2, false),
                           look(7, Colors::HardCurrency, Colors::HardCurrency, Colors::Accent, 2, false),
                           look(10, Colors::Danger, Colors::Action, Colors::Danger, 1, false)};
    // Over the whole card, so that it reads as the card's ground and not as a patch behind the words.
    const auto pattern = [CardSize](std::string sprite) {
        return Artwork(std::move(sprite), CardSize, Picture::Mode::Cover)
            .Tint(Colors::Text.WithAlpha(0.08f))
            .Fill();
    };
    // The three patterns fill the same area, one over another, and Setup picks which of them is
    // seen.
    Compose(
        view,
        Layers(
            Block(Colors::Raised).Into(view.gradientBg),
            Block(Colors::Ink.WithAlpha(0.35f)).Into(view.imageBgDark),
            pattern("icons/pattern_stripes").Into(view.bgPattern1),
            pattern("icons/pattern_hexagons").Into(view.bgPattern2),
            pattern("icons/pattern_checker").Into(view.bgPattern3),
            Column(
                Gap::Tiny,
                Plate(0.0f, Caption("piggy_bank.driver_card").Into(view.textHeader)).Into(view.imageHeader),
                Row(Gap::Small, Icon("", 96).Into(view.imagePlayer),
                    // All the room that the picture and the rank leave, so that each line stays one.
                    Column(Gap::Tiny,
                           Caption("piggy_bank.driver_credit").Wrapping(false).Into(view.textDriverCredit),
                           Caption("piggy_bank.pilot_register").Wrapping(false).Into(view.textPilotRegister))
                        .Grow(),
                    Hero().Into(view.textRank))
                    .FillWidth())
                .FillWidth())
            .Size(CardSize.x, CardSize.y));
}

}  // namespace velkor
