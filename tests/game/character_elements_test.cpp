// The costume catalogue: normal pieces first, then premium ones, one joined list per slot.
#include "game/run/character_elements.h"

#include <gtest/gtest.h>

#include "dancer_fixture.h"
#include "engine/graphics/procedural_texture.h"

namespace dancer_test {
namespace {

// Fills the _N and _P lists of a CharacterElements by hand and checks the joined lists that come
// out, once by waking the component and once by a direct JoinPieces call. Pieces makes named
// objects in the fixture's world, which owns them. The lookup of an id goes through the static
// Pick alone, with the captured log as its second result.
class CharacterElementsTest : public DancerTest {
  protected:
    CharacterElements::Pieces Pieces(int count, const std::string& name) {
        CharacterElements::Pieces out;
        for (int i = 0; i < count; ++i)
            out.emplace_back(&world.CreateGameObject(name + std::to_string(i)));
        return out;
    }
};

TEST_F(CharacterElementsTest, PremiumPiecesFollowTheNormalOnes) {
    engine::GameObject& rig = world.CreateGameObject("Rig");
    rig.SetActive(false);  // filled from scene data before it wakes
    auto& e = rig.AddComponent<CharacterElements>();
    e.hair_N = Pieces(3, "hairN");
    e.hair_P = Pieces(2, "hairP");
    e.body_N = Pieces(1, "bodyN");
    e.acce_P = Pieces(2, "acceP");
    e.tutu_N = {engine::ProceduralTexture::Solid(1, 1, engine::Color::red())};
    e.tutu_P = {engine::ProceduralTexture::Solid(1, 1, engine::Color::blue())};
    // Waking is the one step between filling the lists and reading them, so the join must happen
    // here without a JoinPieces call.
    rig.SetActive(true);

    ASSERT_EQ(e.hair.size(), 5u);
    for (int id = 0; id < 3; ++id) EXPECT_EQ(e.hair[id], e.hair_N[id]);
    EXPECT_EQ(e.hair[3], e.hair_P[0]);
    EXPECT_EQ(e.hair[4], e.hair_P[1]);
    EXPECT_EQ(e.body, e.body_N);
    EXPECT_EQ(e.acce, e.acce_P);
    ASSERT_EQ(e.tutu.size(), 2u);
    EXPECT_EQ(e.tutu[1], e.tutu_P[0]);
}

TEST_F(CharacterElementsTest, EmptyPremiumListsLeaveTheNormalOnes) {
    // This rig is already active when the component arrives, so the list is filled too late for
    // waking to see it and JoinPieces is called by hand.
    auto& e = world.CreateGameObject("Rig").AddComponent<CharacterElements>();
    e.hair_N = Pieces(4, "hair");
    e.JoinPieces();
    EXPECT_EQ(e.hair, e.hair_N);
    EXPECT_TRUE(e.body.empty());
    EXPECT_TRUE(e.tutu.empty());
}

TEST_F(CharacterElementsTest, AnIdOutsideTheListPicksItemZero) {
    EXPECT_EQ(CharacterElements::Pick(4, 6, "hair"), 4u);
    // Six items have ids 0 to 5, so 6 is the first past the end.
    EXPECT_EQ(CharacterElements::Pick(6, 6, "hair"), 0u);
    EXPECT_EQ(CharacterElements::Pick(-1, 6, "hair"), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "hair item 6"));
    // With no items there is no item 0 to fall back to: the result tests false and the log gets an
    // error instead of a warning.
    EXPECT_FALSE(CharacterElements::Pick(0, 0, "tutu"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no tutu pieces"));
}

}  // namespace
}  // namespace dancer_test
