// Every sprite the screens and the shop name is one the renderer can draw.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/graphics/picture_camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/sprite_catalogue.h"
#include "engine/ui/text.h"
#include "game/scenes/game_scenes.h"
#include "game/screens/iap_store.h"
#include "game/shop/item_button.h"
#include "game/shop/select_tab.h"
#include "game/shop/tab_button.h"
#include "run_fixture.h"

namespace run_test {
namespace {

// Gathers the sprite names a loaded scene refers to and checks each against two sources: the
// sprite catalogue and the pictures drawn by the scene's own cameras. A name is fine if either one
// has it.
class SpriteNamesTest : public RunTest {
  protected:
    // Every sprite name the scene's UI may show, with the object that names it, hidden
    // objects and the pictures components switch to included.
    std::multimap<std::string, std::string> NamesInScene() {
        // A multimap keeps every object that uses a name, so a missing sprite is reported once for
        // each place that needs mending.
        std::multimap<std::string, std::string> names;
        auto add = [&](const std::string& name, const engine::GameObject& where) {
            // An empty name means that no sprite is set, which is allowed. This also drops the
            // plain stretches of text among the rich text runs below, as they carry no sprite.
            if (!name.empty()) names.emplace(name, where.name());
        };
        for (engine::GameObject* object : world.Objects()) {
            // Templates are left out; only objects that belong to the scene proper are checked.
            if (object->isTemplate()) continue;
            if (auto* image = object->GetComponent<engine::Image>()) add(image->sprite(), *object);
            if (auto* text = object->GetComponent<engine::Text>())
                for (const engine::TextRun& run : engine::RichText::Parse(text->text(), {}))
                    add(run.spriteName, *object);
            if (auto* item = object->GetComponent<ItemButton>()) {
                add(item->normal, *object);
                add(item->selected, *object);
            }
            if (auto* tab = object->GetComponent<TabButton>()) {
                add(tab->normal, *object);
                add(tab->selected, *object);
            }
            if (auto* tabs = object->GetComponent<SelectTab>()) {
                add(tabs->normal, *object);
                add(tabs->selected, *object);
            }
            // The store picks between three button pictures at run time, so the Image check above
            // would see only the one in use at the moment.
            if (auto* store = object->GetComponent<IAPStore>())
                for (const std::string* name :
                     {&store->greenImage, &store->orangeImage, &store->grayImage})
                    add(*name, *object);
        }
        return names;
    }

    // Camera pictures are made while the game runs and are not in the catalogue, so they have to
    // be collected from the scene itself.
    std::set<std::string> PicturesInScene() {
        std::set<std::string> pictures;
        for (engine::GameObject* object : world.Objects())
            if (auto* camera = object->GetComponent<engine::PictureCamera>())
                pictures.insert(camera->pictureName);
        return pictures;
    }

    void ExpectAllKnown(const char* scene) {
        const engine::SpriteCatalogue& catalogue = engine::SpriteCatalogue::Current();
        std::set<std::string> pictures = PicturesInScene();
        auto names = NamesInScene();
        // Without this check a scene that failed to build would pass, since the loop below would
        // have nothing to look at.
        EXPECT_FALSE(names.empty()) << scene;
        for (const auto& [name, where] : names)
            EXPECT_TRUE(catalogue.Find(name) || pictures.count(name))
                << scene << ": " << where << " names sprite \"" << name
                << "\", which the sprite catalogue lacks and no picture camera draws";
    }
};

TEST_F(SpriteNamesTest, TheBootAndEveryLevelScreenNameOnlyKnownSprites) {
    GameScenes::Register(world);
    world.Boot(0);
    world.Frame(kFrame);
    ExpectAllKnown("boot");
    // The level-2 tutorial and the first level's screens differ; both are built from data.
    for (int level : {1, 2}) {
        world.LoadScene(level);
        world.Frame(kFrame);
        world.Frame(kFrame);
        // The joined string is a temporary that lives until the call returns, so the pointer may
        // be used inside ExpectAllKnown but must not be kept.
        ExpectAllKnown(("level " + std::to_string(level)).c_str());
    }
}

TEST_F(SpriteNamesTest, EveryItemHasAPictureAndTheShopALivePreview) {
    GameScenes::Register(world);
    world.Boot(1);
    world.Frame(kFrame);
    std::set<std::string> pictures = PicturesInScene();
    EXPECT_TRUE(pictures.count("shop_preview"));
    // A sample rather than the full list: it touches all five slots, and item 0 as well as higher
    // numbers.
    for (const char* item :
         {"item_Tone_4", "item_Hair_0", "item_Hair_5", "item_Body_3", "item_Tutu_5", "item_Acce_2"})
        EXPECT_TRUE(pictures.count(item)) << item;
}

TEST(SpriteCatalogueTest, TheCatalogueNamesEachSpriteOnce) {
    std::set<std::string> seen;
    for (const engine::SpriteEntry& entry : engine::SpriteCatalogue::Current().sprites) {
        EXPECT_FALSE(entry.name.empty());
        // insert reports false in second when the name is already in the set, which is how a
        // repeated entry shows up.
        EXPECT_TRUE(seen.insert(entry.name).second) << entry.name;
    }
    // Guards against an empty or nearly empty catalogue, for which the loop above would pass
    // without proving anything.
    EXPECT_GT(seen.size(), 10u);
}

}  // namespace
}  // namespace run_test
