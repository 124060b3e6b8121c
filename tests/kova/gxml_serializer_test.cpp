/*
 * Saves records as XML and loads them back, through files and through plain text, and checks that
 * refused input gives a false or empty result with its reason logged. Each test points the engine
 * at a data folder of its own; saving and loading by name work in a subfolder of it, while
 * Save_FullPath takes the path as given. The record types with field tables come from the shared
 * fixtures, and Plain stands for a type without one.
 */
#include "kova/gxml_serializer.h"

#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/app.h"
#include "tests/kova/kova_fixture.h"
#include "tests/kova/profile_record.h"

namespace fixtures {

// Has no field table: not serialisable.
struct Plain {
    int x = 0;
};

}  // namespace fixtures

namespace KOVA::test {
namespace {

namespace fs = std::filesystem;
using fixtures::Badge;
using fixtures::Plain;
using fixtures::Profile;
using fixtures::Rank;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, the same as an empty file.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The values are chosen to expose loss: 0.1f and 1/3 have no exact binary form and need enough
// digits, the largest 64-bit integer would be rounded by a double, the name needs escaping, and
// the unsorted scores reveal a change of order.
Profile Sample() {
    Profile p;
    p.coins = -42;
    p.speed = 0.1f;
    p.ratio = 1.0 / 3.0;
    p.vip = true;
    p.name = "Mira <&> \"quoted\"";
    p.rank = Rank::Gold;
    p.ticks = std::numeric_limits<std::int64_t>::max();
    p.badge = {"first", 1};
    p.scores = {3, 1, 2};
    p.badges = {{"a", 1}, {"b", 2}};
    return p;
}

class GXMLTest : public KovaTest {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir = fs::path(::testing::TempDir()) /
                  ("kova-xml-" + std::to_string(::getpid()) + "-" + info->name());
        // Process ids are reused, so a folder left by an earlier run is removed before the test
        // starts.
        fs::remove_all(dataDir);
        engine::App::SetDataDir(dataDir);
        // subRoot is static; clearing it here and in TearDown keeps one test's setting from
        // changing the storage path of another.
        GXMLSerializer::subRoot.clear();
    }
    void TearDown() override {
        GXMLSerializer::subRoot.clear();
        fs::remove_all(dataDir);
    }
    fs::path Storage() const { return dataDir / "SerializedStorage"; }
    // A storage folder that does not exist gives an empty list, so tests of refused saves need not
    // care whether it was created. Directory order is unspecified, which is why the callers expect
    // one name or none.
    std::vector<std::string> StoredNames() const {
        std::vector<std::string> names;
        if (fs::exists(Storage()))
            for (auto& entry : fs::directory_iterator(Storage()))
                names.push_back(entry.path().filename().string());
        return names;
    }
    fs::path dataDir;
};

TEST_F(GXMLTest, SavedRecordLoadsBackEqualFromTheStorageFolder) {
    EXPECT_EQ(GXMLSerializer::root(), Storage().string());
    ASSERT_TRUE(GXMLSerializer::Save(Sample(), "profile.xml"));
    EXPECT_TRUE(GXMLSerializer::FileExistsInGXMLRoot("profile.xml"));
    EXPECT_THAT(StoredNames(), ::testing::ElementsAre("profile.xml")) << "no temporary file left";
    std::string text = ReadAll(Storage() / "profile.xml");
    EXPECT_NE(text.find("<Profile>"), std::string::npos);
    EXPECT_NE(text.find("<rank>Gold</rank>"), std::string::npos);
    EXPECT_NE(text.find("<Medal>"), std::string::npos) << "list items are named after their type";

    auto loaded = GXMLSerializer::Load<Profile>("profile.xml");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, Sample());
}

TEST_F(GXMLTest, FilesAreAsciiWithOneQuestionMarkPerForeignCharacter) {
    Profile p;
    // The first foreign letter takes two bytes and the other two take three each, yet each becomes
    // a single question mark. Replacement therefore goes by character, not by byte.
    p.name = "Zo\xC3\xAB \xE6\x97\xA5\xE6\x9C\xAC";  // "Zoë 日本"
    ASSERT_TRUE(GXMLSerializer::Save(p, "ascii.xml"));
    // The unsigned type matters: where plain char is signed, a byte above 0x7F would be negative
    // and pass the comparison.
    for (unsigned char c : ReadAll(Storage() / "ascii.xml")) EXPECT_LT(c, 0x80);
    EXPECT_EQ(GXMLSerializer::Load<Profile>("ascii.xml")->name, "Zo? ??");

    // Text conversion keeps every character.
    auto text = GXMLSerializer::GetXMLString(p);
    ASSERT_TRUE(text);
    EXPECT_EQ(GXMLSerializer::GetObjectFromXML<Profile>(*text)->name, p.name);
}

TEST_F(GXMLTest, FullPathWithoutOverwriteLeavesAnExistingFileUntouched) {
    // The folder is made by hand, because saving to a full path does not create missing folders.
    fs::create_directories(dataDir);
    fs::path target = dataDir / "kept.xml";
    std::ofstream(target) << "old content";
    EXPECT_FALSE(GXMLSerializer::Save_FullPath(Sample(), target.string(), false));
    EXPECT_EQ(ErrorCount("File already exists"), 1);
    EXPECT_EQ(ReadAll(target), "old content");

    // Overwriting is the default when the last argument is left out.
    EXPECT_TRUE(GXMLSerializer::Save_FullPath(Sample(), target.string()));
    EXPECT_NE(ReadAll(target).find("<Profile>"), std::string::npos);
}

TEST_F(GXMLTest, FailedWriteIsReportedAndLeavesNothingBehind) {
    fs::path missingFolder = dataDir / "no" / "such" / "folder" / "x.xml";
    EXPECT_FALSE(GXMLSerializer::Save_FullPath(Sample(), missingFolder.string()));
    EXPECT_EQ(ErrorCount("GXMLSerializer: cannot write"), 1);
    EXPECT_FALSE(fs::exists(dataDir / "no"));
}

TEST_F(GXMLTest, ANameAsLongAsTheFolderTakesIsSaved) {
    // The temporary file beside it must not need more room than the name itself.
    std::string name = std::string(251, 'n') + ".xml";
    ASSERT_TRUE(GXMLSerializer::Save(Sample(), name));
    EXPECT_THAT(StoredNames(), ::testing::ElementsAre(name));
    ASSERT_TRUE(GXMLSerializer::Load<Profile>(name));

    std::string tooLong = std::string(256, 'n');
    EXPECT_FALSE(GXMLSerializer::Save(Sample(), tooLong));
    EXPECT_EQ(ErrorCount("File name too long"), 1);
}

TEST_F(GXMLTest, MissingFileIsReported) {
    EXPECT_FALSE(GXMLSerializer::Load<Profile>("absent.xml"));
    EXPECT_EQ(ErrorCount("File wasn't found!!"), 1);
    EXPECT_FALSE(GXMLSerializer::FileExistsInGXMLRoot("absent.xml"));
}

TEST_F(GXMLTest, BrokenOrForeignTextGivesNoRecordAndLogsWhy) {
    EXPECT_FALSE(GXMLSerializer::GetObjectFromXML<Profile>("<Profile><coins>1</coins>"));
    EXPECT_EQ(ErrorCount("GXMLSerializer: Start-end tags mismatch"), 1);
    // The log is cleared between the cases so that each count covers one parse alone.
    log.Clear();
    EXPECT_FALSE(GXMLSerializer::GetObjectFromXML<Profile>("<Medal><level>1</level></Medal>"));
    EXPECT_EQ(ErrorCount("expected the record <Profile> but found <Medal>"), 1);
    log.Clear();
    // The message gives the path of elements down to the bad value, which also shows that an error
    // inside a nested record fails the whole load.
    EXPECT_FALSE(GXMLSerializer::GetObjectFromXML<Profile>(
        "<Profile><badge><level>high</level></badge></Profile>"));
    EXPECT_EQ(ErrorCount("Profile/badge/level: \"high\" is not a valid int"), 1);
    log.Clear();
    EXPECT_FALSE(
        GXMLSerializer::GetObjectFromXML<Profile>("<Profile><rank>Platinum</rank></Profile>"));
    EXPECT_EQ(ErrorCount("Profile/rank: \"Platinum\""), 1);
}

TEST_F(GXMLTest, MalformedFileIsLoggedWithItsPath) {
    // An ofstream creates no folders, so the storage folder has to exist before the write below;
    // the returned path is not needed.
    GXMLSerializer::root();
    std::ofstream(Storage() / "bad.xml") << "<Profile><coins>";
    EXPECT_FALSE(GXMLSerializer::Load<Profile>("bad.xml"));
    EXPECT_EQ(ErrorCount((Storage() / "bad.xml").string()), 1);
}

TEST_F(GXMLTest, AbsentFieldsKeepDefaultsAndUnknownOnesAreIgnored) {
    // The blanks around 7 are trimmed, and the list items carry the element name of their type,
    // here "int".
    auto p = GXMLSerializer::GetObjectFromXML<Profile>(
        "<?xml version=\"1.0\"?><Profile><extra>9</extra><coins> 7 </coins>"
        "<scores><int>5</int><int>6</int></scores></Profile>");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->coins, 7);
    EXPECT_THAT(p->scores, ::testing::ElementsAre(5, 6));
    EXPECT_EQ(p->rank, Rank::Bronze);
    EXPECT_TRUE(p->name.empty());
}

TEST_F(GXMLTest, SpecialFloatsRoundTrip) {
    Profile p;
    // Infinity compares equal to itself, so a plain comparison can check the round trip; NaN would
    // fail it even if it were kept.
    p.speed = std::numeric_limits<float>::infinity();
    p.ratio = -std::numeric_limits<double>::infinity();
    auto back = GXMLSerializer::GetObjectFromXML<Profile>(*GXMLSerializer::GetXMLString(p));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->speed, p.speed);
    EXPECT_EQ(back->ratio, p.ratio);
}

TEST_F(GXMLTest, RecordWithoutAFieldTableIsRefused) {
    EXPECT_FALSE(GXMLSerializer::Save(Plain{}, "plain.xml"));
    EXPECT_FALSE(GXMLSerializer::Save_FullPath(Plain{}, (dataDir / "plain.xml").string()));
    EXPECT_FALSE(GXMLSerializer::GetXMLString(Plain{}));
    // The three attempts above each log this message once.
    EXPECT_EQ(ErrorCount("Data Object passed on GXMLSerializer is not serializable"), 3);
    EXPECT_TRUE(StoredNames().empty());

    // A valid file is put in place first, so the failed load is due to the type and not to a
    // missing file.
    ASSERT_TRUE(GXMLSerializer::Save(Sample(), "profile.xml"));
    EXPECT_FALSE(GXMLSerializer::Load<Plain>("profile.xml"));
    EXPECT_EQ(ErrorCount("Loading Failed, cause the type is not serializble!!"), 1);
}

class GXMLFileName : public GXMLTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GXMLFileName, NameThatWouldLeaveTheFolderIsRefused) {
    const std::string name = GetParam();
    EXPECT_FALSE(GXMLSerializer::Save(Sample(), name));
    EXPECT_FALSE(GXMLSerializer::Load<Profile>(name));
    EXPECT_FALSE(GXMLSerializer::FileExistsInGXMLRoot(name));
    // Saving, loading and the existence check each refuse the name, one message apiece.
    EXPECT_EQ(ErrorCount("GXMLSerializer: refused the file name"), 3);
    EXPECT_TRUE(StoredNames().empty());
    // From the storage folder, "../escape.xml" would land exactly here.
    EXPECT_FALSE(fs::exists(dataDir / "escape.xml"));
}

// The backslash is an ordinary character in POSIX file names but is refused like a slash. "." and
// the empty name would point at the folder itself.
INSTANTIATE_TEST_SUITE_P(Unsafe, GXMLFileName,
                         ::testing::Values("../escape.xml", "..", ".", "", "sub/escape.xml",
                                           "sub\\escape.xml", "/tmp/kova-absolute.xml"));

}  // namespace
}  // namespace KOVA::test
