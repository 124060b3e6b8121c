// Settings assets, text assets and object templates by resource path.
#include "engine/resources/resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/resources/resource_path.h"

namespace engine {
namespace {

// Asset paths in these tests resolve below the "resources" folder of this root and gain a file
// extension: "VeskKit/Nothing" is looked for at engine/data/resources/VeskKit/Nothing.json.
const std::filesystem::path kDataRoot = std::filesystem::path(PIROUETTE_TEST_DATA) / "engine/data";

enum class Mode { Sandbox = 0, Production = 1 };
// The parameter has no name because only its type matters: it picks the overload for Mode. The
// names must match the text in the JSON files, which is how "Production" becomes Mode::Production.
constexpr auto EnumNames(Mode) {
    return std::array{EnumName{Mode::Sandbox, "Sandbox"}, EnumName{Mode::Production, "Production"}};
}

struct Inner {
    int count = 1;
    std::string label = "none";
    static constexpr auto Fields() {
        return std::tuple{Field{"count", &Inner::count}, Field{"label", &Inner::label}};
    }
};

// The defaults double as test signals. A load that fails must leave them in place, so the tests
// tell a read value (3 for _worldIndex, "abc123" for _token in Test/Good) from an untouched one (1
// and "default").
struct TestInfo {
    bool _enabled = false;
    int _worldIndex = 1;
    float _delay = 0;
    std::string _token = "default";
    Mode _mode = Mode::Sandbox;
    std::vector<int> levels;
    Inner inner;
    std::vector<Inner> inners;
    Color tint{0, 1, 1, 1};
    // Ties a JSON key to the member it fills. The keys also show up in error texts, such as "field
    // '_enabled'", so renaming one here affects both the data files and the expected messages.
    static constexpr auto Fields() {
        return std::tuple{
            Field{"_enabled", &TestInfo::_enabled}, Field{"_worldIndex", &TestInfo::_worldIndex},
            Field{"_delay", &TestInfo::_delay},     Field{"_token", &TestInfo::_token},
            Field{"_mode", &TestInfo::_mode},       Field{"levels", &TestInfo::levels},
            Field{"inner", &TestInfo::inner},       Field{"inners", &TestInfo::inners},
            Field{"tint", &TestInfo::tint}};
    }
};

// A second record type read from the same file.
struct IndexOnly {
    // Differs from the 3 in Test/Good and from the 1 that TestInfo defaults to, so a 3 can only
    // have come from the file.
    int _worldIndex = -1;
    static constexpr auto Fields() {
        return std::tuple{Field{"_worldIndex", &IndexOnly::_worldIndex}};
    }
};

class ResourcesTest : public ::testing::Test {
  protected:
    // The root is static state shared by the whole test program, so it is set before a test body
    // and cleared after it. The log member is built earlier, with the fixture, and therefore sees
    // lines logged during SetUp too.
    void SetUp() override { Resources::SetRoot(kDataRoot); }
    void TearDown() override { Resources::SetRoot({}); }
    LogCapture log;
};

TEST_F(ResourcesTest, LoadsAFileIntoTheRecord) {
    TestInfo& info = Resources::Load<TestInfo>("Test/Good");
    // Checked before the values: a good file must load without a single line in the log.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(info._enabled);
    EXPECT_EQ(info._worldIndex, 3);
    EXPECT_FLOAT_EQ(info._delay, 1.5f);
    EXPECT_EQ(info._token, "abc123");
    EXPECT_EQ(info._mode, Mode::Production);
    EXPECT_THAT(info.levels, ::testing::ElementsAre(4, 5, 6));
    EXPECT_EQ(info.inner.label, "two");
    ASSERT_EQ(info.inners.size(), 2u);
    EXPECT_EQ(info.inners[0].count, 7);
    EXPECT_EQ(info.inners[1].label, "eight");
    EXPECT_EQ(info.tint, Color(1, 0.5f, 0.25f, 0.75f));
    EXPECT_EQ(Resources::Load<TestInfo>("Nested/Deeper/Leaf")._worldIndex, 42);
}

TEST_F(ResourcesTest, EveryLoadOfAPathIsTheSameObject) {
    TestInfo& first = Resources::Load<TestInfo>("Test/Good");
    // Writes through the returned reference. If the second load read the file again or handed out
    // a copy, the token would be back at "abc123" and the checks below would fail.
    first._token = "changed at run time";
    TestInfo& second = Resources::Load<TestInfo>("Test/Good");
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second._token, "changed at run time");
    // A missing asset too: one record, one error.
    TestInfo& missing = Resources::Load<TestInfo>("Test/Absent");
    EXPECT_EQ(&missing, &Resources::Load<TestInfo>("Test/Absent"));
    // Two loads of the absent path leave one line, so the record of defaults is kept after the
    // first failure and the error is not repeated.
    EXPECT_EQ(log.lines().size(), 1u);
    // Another record type gets its own object from the same file.
    EXPECT_EQ(Resources::Load<IndexOnly>("Test/Good")._worldIndex, 3);
}

TEST_F(ResourcesTest, MissingFileIsAnErrorAndKeepsDefaults) {
    TestInfo& info = Resources::Load<TestInfo>("VeskKit/Nothing");
    EXPECT_EQ(info._token, "default");
    EXPECT_EQ(info.tint, Color(0, 1, 1, 1));
    // An assertion rather than an expectation, because the lines below index the first log entry
    // and need it to exist.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_THAT(log.lines()[0].text, ::testing::HasSubstr("\"VeskKit/Nothing\""));
    EXPECT_THAT(log.lines()[0].text,
                ::testing::HasSubstr((kDataRoot / "resources/VeskKit/Nothing.json").string()));
}

TEST_F(ResourcesTest, MalformedFileIsAnErrorNamingTheFile) {
    TestInfo& info = Resources::Load<TestInfo>("Test/Malformed");
    EXPECT_FALSE(info._enabled);  // nothing is taken from a file that does not parse
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0].text, ::testing::HasSubstr("Test/Malformed.json: not valid JSON"));
}

TEST_F(ResourcesTest, FileThatIsNotAnObjectIsAnError) {
    TestInfo& info = Resources::Load<TestInfo>("Test/List");
    // 1 is the default of TestInfo, so nothing was taken from a file whose top level is not an
    // object.
    EXPECT_EQ(info._worldIndex, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Test/List.json: expected a JSON object"));
}

TEST_F(ResourcesTest, WrongFieldTypesKeepDefaultsWhileOtherFieldsLoad) {
    TestInfo& info = Resources::Load<TestInfo>("Test/WrongTypes");
    EXPECT_FALSE(info._enabled);
    EXPECT_FLOAT_EQ(info._delay, 0);
    EXPECT_EQ(info._worldIndex, 9);
    EXPECT_EQ(info._token, "still read");
    // One error per bad field and no more. _enabled and _delay keep false and 0, while the
    // well-typed _worldIndex and _token are still filled from the same file.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_THAT(log.lines()[0].text,
                ::testing::HasSubstr("Test/WrongTypes.json: field '_enabled'"));
    EXPECT_THAT(log.lines()[1].text, ::testing::HasSubstr("Test/WrongTypes.json: field '_delay'"));
}

TEST_F(ResourcesTest, UnsafePathsAreRefused) {
    // Each would reach outside the resources folder or read differently on another system.
    for (const char* path : {"../resources/Test/Good", "Test/../Test/Good", "/etc/passwd", "",
                             "Test\\Good", "C:Test/Good", "Test//Good", "./Test/Good", "Test/"}) {
        // Without this, the "refused" line of an earlier path would satisfy the check for the next
        // one.
        log.Clear();
        TestInfo& info = Resources::Load<TestInfo>(path);
        EXPECT_EQ(info._token, "default") << path;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "refused")) << path;
        // The same refusal has to cover text assets and templates, which report it by their own
        // empty results: nullopt and a null pointer.
        EXPECT_EQ(Resources::LoadText(path), std::nullopt) << path;
        EXPECT_EQ(Resources::LoadTemplate(path), nullptr) << path;
    }
    // The other side of the rule: plain names joined by single slashes pass, and so do
    // underscores.
    EXPECT_TRUE(ResourcePath::IsSafe("GameAnalytics/Quor_GameAnalytics"));
    EXPECT_TRUE(ResourcePath::IsSafe("QuorSdkConfiguretionInfo"));
}

TEST_F(ResourcesTest, SetRootForgetsWhatWasLoaded) {
    TestInfo& before = Resources::Load<TestInfo>("Test/Good");
    // No assets are found under this root, so the load after the switch falls back to the defaults
    // and gives _worldIndex 1 instead of 3.
    std::filesystem::path empty = std::filesystem::path(PIROUETTE_TEST_DATA) / "engine/no-such";
    Resources::SetRoot(empty);
    EXPECT_EQ(Resources::Folder(), empty / "resources");
    TestInfo& after = Resources::Load<TestInfo>("Test/Good");
    // Comparing addresses is sound because the old record stays alive. Had it been freed, the new
    // one might have landed at the same address.
    EXPECT_NE(&before, &after);
    EXPECT_EQ(after._worldIndex, 1);
    EXPECT_EQ(before._worldIndex, 3);  // still a valid object
}

TEST_F(ResourcesTest, RootComesFromTheEnvironmentUnlessSet) {
    // The pointer from getenv may go stale once the variable is changed, so the value is copied
    // into a string before setenv runs.
    const char* old = std::getenv("PIROUETTE_CONTENT_DIR");
    std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    // An empty root means "not set" and lets the environment variable decide.
    Resources::SetRoot({});
    setenv("PIROUETTE_CONTENT_DIR", kDataRoot.c_str(), 1);
    EXPECT_EQ(Resources::Root(), kDataRoot);
    EXPECT_EQ(Resources::Load<TestInfo>("Test/Good")._worldIndex, 3);
    // The variable is still set at this point, so this shows that an explicit root wins over it.
    Resources::SetRoot("/elsewhere");
    EXPECT_EQ(Resources::Root(), "/elsewhere");
    Resources::SetRoot({});
    unsetenv("PIROUETTE_CONTENT_DIR");
    // With neither an explicit root nor the variable, the root is the compile-time macro, which
    // shares its name with the environment variable.
    EXPECT_EQ(Resources::Root(), std::filesystem::path(PIROUETTE_CONTENT_DIR));
    // The variable belongs to the whole process, so the earlier value is put back for later tests.
    // If there was none, the unsetenv above has already restored that state.
    if (saved) setenv("PIROUETTE_CONTENT_DIR", saved->c_str(), 1);
}

TEST_F(ResourcesTest, TextAssetsComeFromTxtCsvOrJson) {
    EXPECT_EQ(Resources::LoadText("Tables/Notes"), "plain text\nsecond line");
    EXPECT_EQ(Resources::LoadText("Tables/Levels"), "id,name\n1,first\n2,second\n");
    // A .json file read as text comes back character for character, without being parsed.
    EXPECT_EQ(Resources::LoadText("Tables/Config"), R"({"as": "text"})");
    // The expected text names the winner when one path has several candidates: the .txt file.
    EXPECT_EQ(Resources::LoadText("Tables/Both"), "from txt");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ResourcesTest, MissingTextAssetIsAnError) {
    // nullopt keeps a missing asset apart from an asset whose text is empty.
    EXPECT_EQ(Resources::LoadText("Tables/Absent"), std::nullopt);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_THAT(log.lines()[0].text, ::testing::HasSubstr("\"Tables/Absent\""));
}

class Marker : public Behaviour<Marker> {
  public:
    // The builder below sets 5, so a copy that shows 0 has lost the template's component state.
    int value = 0;
};

// Builders outlive a test, so they count into a static rather than into the fixture.
int builds = 0;

class ResourcesTemplateTest : public ResourcesTest {
  protected:
    // The base call must stay, or the data root is not set. The counter is reset because it
    // outlives a test, and the builder captures nothing from the fixture, so it can outlive the
    // fixture too.
    void SetUp() override {
        ResourcesTest::SetUp();
        builds = 0;
        Resources::RegisterTemplate("Test/Quor_Thing", [](GameObject& made) {
            ++builds;
            made.AddComponent<Marker>().value = 5;
            CreateGameObject("Child", &made.transform());
        });
    }
};

TEST_F(ResourcesTemplateTest, BuiltOncePerWorldOnFirstUse) {
    World world;
    // Registering a builder does not run it; the first LoadTemplate does.
    EXPECT_EQ(builds, 0);
    GameObject* made = Resources::LoadTemplate("Test/Quor_Thing");
    ASSERT_NE(made, nullptr);
    // The object takes the last part of the path as its name.
    EXPECT_EQ(made->name(), "Quor_Thing");
    EXPECT_TRUE(made->isTemplate());
    EXPECT_FALSE(made->activeInHierarchy());
    EXPECT_EQ(Resources::LoadTemplate("Test/Quor_Thing"), made);
    EXPECT_EQ(builds, 1);

    // The template itself stays inactive, while its copy is active and carries over the component
    // value and the child made by the builder.
    GameObject& copy = Instantiate(*made);
    EXPECT_TRUE(copy.activeInHierarchy());
    ASSERT_NE(copy.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(copy.GetComponent<Marker>()->value, 5);
    EXPECT_EQ(copy.transform().childCount(), 1);
    {
        // While this second world exists, LoadTemplate works in it. It must not hand out the first
        // world's object, so the builder runs again and the count goes from 1 to 2.
        World other;
        GameObject* theirs = Resources::LoadTemplate("Test/Quor_Thing");
        ASSERT_NE(theirs, nullptr);
        EXPECT_NE(theirs, made);
        EXPECT_EQ(builds, 2);
    }
}

TEST_F(ResourcesTemplateTest, DestroyedTemplateIsBuiltAgain) {
    World world;
    GameObject* made = Resources::LoadTemplate("Test/Quor_Thing");
    ASSERT_NE(made, nullptr);
    // The remembered object is now dead. The next load has to notice that and run the builder a
    // second time instead of returning it.
    world.DestroyImmediate(*made);
    GameObject* again = Resources::LoadTemplate("Test/Quor_Thing");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->alive());
    EXPECT_EQ(builds, 2);
}

TEST_F(ResourcesTemplateTest, UnknownTemplateIsNullWithAnError) {
    World world;
    EXPECT_TRUE(Resources::HasTemplate("Test/Quor_Thing"));
    EXPECT_FALSE(Resources::HasTemplate("Test/Nope"));
    EXPECT_EQ(Resources::LoadTemplate("Test/Nope"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Test/Nope\""));
}

}  // namespace
}  // namespace engine
