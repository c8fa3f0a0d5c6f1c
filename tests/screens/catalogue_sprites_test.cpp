/*
 * Gathers the quoted sprite names from the files under `assets` and `config`, then asks the sprite
 * service for each one, so a misspelt name fails here with that name in the message.
 */
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "engine/canvas/drawing/sprites.h"
#include "engine/io/content.h"
#include "tests/screens/screen_test_base.h"

namespace velkor {
namespace {

using CatalogueSprites = ScreenTest;

TEST_F(CatalogueSprites, AllExist) {
    const std::regex spriteName(R"re("((icons|cars|tracks|flags|glyph)/[^"]+)")re");
    std::set<std::string> names;
    for (const char* folder : {"assets", "config"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Content::PathOf(folder))) {
            std::ifstream file(entry.path());
            std::smatch match;
            for (std::string line; std::getline(file, line);) {
                // Searching on from the suffix finds several names in one line; the capture leaves
                // the quotes out.
                for (; std::regex_search(line, match, spriteName); line = match.suffix())
                    names.insert(match[1]);
            }
        }
    }
    // Guards against a scan that matches nothing, since the loop below would then pass without a
    // check.
    EXPECT_TRUE(names.contains("icons/coin"));
    for (const std::string& name : names) EXPECT_TRUE(Service<Sprites>().Find(name)) << name;
}

}  // namespace

}  // namespace velkor
