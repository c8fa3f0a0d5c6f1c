#include "screens/race/versus/race_tag.h"

#include "foundation/text/formatting.h"

namespace velkor {

namespace {

/// Each icon sits on a disc, which comes and goes with it.
void ShowIcon(Picture& icon, std::string_view sprite) {
    icon.Owner().Parent()->SetActive(!sprite.empty());
    if (!sprite.empty()) icon.SetSprite(sprite);
}

}  // namespace

void ARaceTag::UpdateInfo(int rank, std::string_view playerName, bool isOpponent, TagIcons icons) {
    ShowStanding(rank, icons);
    name->SetLiteralText(playerName);
    ShowSide(isOpponent);
}

void ARaceTag::Clear() {
    position->SetText({});
    name->SetText({});
}

void ARaceTag::ShowStanding(int rank, TagIcons icons) {
    position->SetText(rank > 0 ? Constants::Digits(rank) : "-");
    ShowIcon(*emoji, icons.emoji);
    ShowIcon(*ability, icons.ability);
}

}  // namespace velkor
