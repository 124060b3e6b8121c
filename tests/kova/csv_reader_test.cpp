/*
 * Runs CSVReader over small literal tables and over one real file, checking both raw rows and
 * records filled from named columns. Literal text goes through Asset(), and parameterised suites
 * compare the result with expected lists. The resource tests write their file under a temporary
 * root and must point engine::Resources at it before they read. Failures are judged by the return
 * value and, in most cases, by the message counted in the log.
 */
#include "kova/csv_reader.h"

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/resources/resources.h"
#include "tests/kova/kova_fixture.h"

namespace KOVA::test {

enum class Kind { Small = 0, Big = 1 };
// The unnamed parameter carries no data; its type lets overload resolution choose the table for
// this enum. Cells may hold a name or a number: in the AllKinds case "Big" gives Kind::Big and "0"
// gives Kind::Small.
constexpr std::array<engine::EnumName<Kind>, 2> EnumNames(Kind) {
    return {{{Kind::Small, "Small"}, {Kind::Big, "Big"}}};
}

struct Item {
    std::string name;
    // The odd default separates a field that was not filled from one that was parsed as zero: an
    // absent column leaves -7, while the cell "x" gives 0.
    int count = -7;
    Kind kind = Kind::Small;
    // A float is a field type the parser rejects. The rejection comes when a header names this
    // column, so the other cases parse although the field is in the table.
    float weight = 0;

    // Each name is matched with a header cell, so the order here need not follow the file: the
    // header "kind,name,count" fills the same members.
    static constexpr auto Fields() {
        return std::tuple{engine::Field{"name", &Item::name}, engine::Field{"count", &Item::count},
                          engine::Field{"kind", &Item::kind},
                          engine::Field{"weight", &Item::weight}};
    }
};

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Reduces rows to plain string lists, which EXPECT_EQ can compare and print whole.
Rows FieldsOf(const std::vector<CSVRow>& rows) {
    Rows out;
    for (const auto& row : rows) out.push_back(row.fields);
    return out;
}

TextAsset Asset(std::string text) {
    return TextAsset{"table", std::move(text)};
}

struct ReadCase {
    const char* label;
    const char* text;
    bool keepHeader;
    // A char16_t allows a substitute beyond ASCII, such as the broken bar in WideSubstitute, which
    // takes more than one byte in UTF-8.
    char16_t substitute;
    Rows expected;
};

using CsvKeyedTest = KovaTest;

class CsvReadTest : public KovaTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(CsvReadTest, SplitsLinesAndFields) {
    const ReadCase& c = GetParam();
    // Splitting comes before substitution. With '|' as the substitute, "a|b,c" first gives "a|b"
    // and "c", then "a,b" and "c"; the other order would give three fields.
    EXPECT_EQ(FieldsOf(CSVReader::ReadCSVAsset(Asset(c.text), c.substitute, c.keepHeader)),
              c.expected);
}

// Empty text counts as one line with one empty field. Dropping the header therefore leaves no
// rows, while keeping it leaves {""}. In the same way a final line feed opens one more row holding
// a single empty field.
INSTANTIATE_TEST_SUITE_P(
    Tables, CsvReadTest,
    ::testing::Values(
        ReadCase{"HeaderSkipped", "a,b\n1,2\n3,4", false, u',', {{"1", "2"}, {"3", "4"}}},
        ReadCase{"FinalLineFeedGivesAnEmptyRow",
                 "a,b\n1,2\n3,4\n",
                 false,
                 u',',
                 {{"1", "2"}, {"3", "4"}, {""}}},
        ReadCase{"HeaderKept", "a,b\n1,2", true, u',', {{"a", "b"}, {"1", "2"}}},
        ReadCase{"SubstituteBecomesComma", "h\na|b,c", false, u'|', {{"a,b", "c"}}},
        ReadCase{"CommaSubstituteChangesNothing", "h\na|b", false, u',', {{"a|b"}}},
        ReadCase{"WideSubstitute", "h\na\u00a6b\u00a6", false, u'\u00a6', {{"a,b,"}}},
        ReadCase{
            "CarriageReturnStaysInTheLastField", "h\r\n1,2\r\n", false, u',', {{"1", "2\r"}, {""}}},
        ReadCase{"BlanksAndEmptyFieldsKept",
                 "h\n a , b\n,,",
                 false,
                 u',',
                 {{" a ", " b"}, {"", "", ""}}},
        ReadCase{"EmptyTextWithoutHeader", "", false, u',', {}},
        ReadCase{"EmptyTextWithHeader", "", true, u',', {{""}}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CsvKeyedTest, KeyedReadMapsRowsByTheirKeyField) {
    // The key index counts from zero, so 1 selects the "id" column. The header line is dropped and
    // does not become an entry.
    auto rows = CSVReader::ReadCSVAsset(Asset("name,id\nfirst,1\nsecond,2"), 1, u',');
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ(rows->at("1").fields, (std::vector<std::string>{"first", "1"}));
    EXPECT_EQ(rows->at("2").fields, (std::vector<std::string>{"second", "2"}));
}

TEST_F(CsvKeyedTest, KeyedReadFailsOnARepeatedKeyOrAMissingKeyField) {
    EXPECT_EQ(CSVReader::ReadCSVAsset(Asset("id\n1\n2\n1"), 0, u','), std::nullopt);
    EXPECT_EQ(ErrorCount("line 4 repeats the key \"1\""), 1);
    // The blank row after a final line feed has no second field.
    EXPECT_EQ(CSVReader::ReadCSVAsset(Asset("a,id\nx,1\n"), 1, u','), std::nullopt);
    // The message counts fields from 1, so key index 1 is reported as field 2.
    EXPECT_EQ(ErrorCount("line 3 has no key field 2"), 1);
    // A negative index gives no result either, even though the row itself is well formed.
    EXPECT_EQ(CSVReader::ReadCSVAsset(Asset("a\nx"), -1, u','), std::nullopt);
}

class CsvResourceTest : public KovaTest {
  protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        root = std::filesystem::temp_directory_path() /
               ("csv_reader_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "resources" / "Tables");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before any test reads it. Callers ask for "Tables/levels", without the
        // "resources" folder or the extension.
        std::ofstream(root / "resources" / "Tables" / "levels.csv") << "a,b\nx|y,z\n1,2";
        engine::Resources::SetRoot(root);
    }
    void TearDown() override {
        // The root is reset before the folder goes, so the resource system is not left pointing at
        // a deleted path.
        engine::Resources::SetRoot({});
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
};

TEST_F(CsvResourceTest, ReadsAssetsByResourcePath) {
    EXPECT_EQ(FieldsOf(CSVReader::ReadFromResource("Tables/levels", u'|')),
              (Rows{{"x,y", "z"}, {"1", "2"}}));
    // The key is taken from the second column, giving "z". With a comma as the substitute the bar
    // in "x|y" stays as it is.
    auto keyed = CSVReader::ReadFromResource("Tables/levels", 1, u',');
    ASSERT_TRUE(keyed.has_value());
    EXPECT_EQ(keyed->at("z").fields[0], "x|y");
}

TEST_F(CsvResourceTest, MissingAssetReadsAsNoRows) {
    EXPECT_TRUE(CSVReader::ReadFromResource("Tables/absent", u',').empty());
    EXPECT_EQ(CSVReader::ReadFromResource("Tables/absent", 0, u','), std::nullopt);
    EXPECT_TRUE(CSVReader::ReadFromResource("../outside", u',').empty());
    // Both reads of the absent table must name its path in the log, hence at least two; the
    // "../outside" read is judged by its empty result alone.
    EXPECT_GE(ErrorCount("Tables/absent"), 2);
}

TEST_F(CsvResourceTest, ComponentLogsEachRowWhenItStarts) {
    // The path and the substitute are set after the component is added but before the first frame,
    // because the rows are logged during that frame.
    auto& reader = MakeOwner("reader").gameObject().AddComponent<CSVReader>();
    reader.path = "Tables/levels";
    reader.commaCharacter = u'|';
    Frames(1);
    std::vector<std::string> infos;
    for (const auto& line : log.lines())
        if (line.level == engine::LogLevel::Info) infos.push_back(line.text);
    // Each field is written as '#', its text and a blank, so the fields "x,y" and "z" give "#x,y
    // #z " with the blank at the end.
    EXPECT_THAT(infos, ::testing::ElementsAre("#x,y #z ", "#1 #2 "));
}

// Parsing into records.

struct ParseCase {
    const char* label;
    const char* text;
    // The three lists run in parallel: entry i of each describes record i, and their common length
    // is the expected number of records.
    std::vector<std::string> names;
    std::vector<int> counts;
    std::vector<Kind> kinds;
};

class CsvParseTest : public KovaTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(CsvParseTest, FillsNamedFieldsFromTheirColumns) {
    const ParseCase& c = GetParam();
    // Five records are present beforehand to show that parsing replaces the list's contents:
    // HeaderOnly must end with none.
    std::vector<Item> items(5);
    ASSERT_TRUE(CSVReader::Parse_toClassWithBasicConstructor(items, Asset(c.text)));
    std::vector<std::string> names;
    std::vector<int> counts;
    std::vector<Kind> kinds;
    for (const Item& item : items) {
        names.push_back(item.name);
        counts.push_back(item.count);
        kinds.push_back(item.kind);
    }
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(counts, c.counts);
    EXPECT_EQ(kinds, c.kinds);
}

// An integer cell that is not a whole int reads as 0 without failing the parse; 2147483648 is one
// above the largest 32-bit int. The blank row after a final line feed has one empty field, so with
// "count" as the first column it yields an extra record with count 0.
INSTANTIATE_TEST_SUITE_P(
    Tables, CsvParseTest,
    ::testing::Values(
        ParseCase{"AllKinds",
                  "kind,name,count\nBig,A,3\n0,B,-4",
                  {"A", "B"},
                  {3, -4},
                  {Kind::Big, Kind::Small}},
        ParseCase{"UnparsableIntegersReadZero",
                  "name,count\nA,x\nB,\nC,2147483648\nD,1.5",
                  {"A", "B", "C", "D"},
                  {0, 0, 0, 0},
                  {Kind::Small, Kind::Small, Kind::Small, Kind::Small}},
        ParseCase{"NumbersMayCarryBlanksAndTheLineEnd",
                  "count,name,end\r\n 7,A,\r\n+8\r,B,",
                  {"A", "B"},
                  {7, 8},
                  {Kind::Small, Kind::Small}},
        ParseCase{"UnknownColumnsAreSkipped", "extra,name\nz,A", {"A"}, {-7}, {Kind::Small}},
        ParseCase{"TextKeepsItsBlanksAndGetsCommas", "name\n a|b ", {" a,b "}, {-7}, {Kind::Small}},
        ParseCase{"FinalLineFeedAddsARowWhenOnlyTheFirstColumnIsNamed",
                  "count,extra\n3,z\n",
                  {"", ""},
                  {3, 0},
                  {Kind::Small, Kind::Small}},
        ParseCase{"HeaderOnly", "name,count", {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.label); });

struct ParseFailureCase {
    const char* label;
    const char* text;
    const char* error;
    // The records as the failure leaves them: "name/count" each.
    std::vector<std::string> kept;
};

class CsvParseFailureTest : public KovaTest,
                            public ::testing::WithParamInterface<ParseFailureCase> {};

TEST_P(CsvParseFailureTest, StopsWithTheReasonAndKeepsTheRecordsItBuilt) {
    const ParseFailureCase& c = GetParam();
    std::vector<Item> items(5);
    EXPECT_FALSE(CSVReader::Parse_toClassWithBasicConstructor(items, Asset(c.text)));
    std::vector<std::string> kept;
    for (const Item& item : items) kept.push_back(item.name + "/" + std::to_string(item.count));
    EXPECT_EQ(kept, c.kept) << "one record per data row, filled up to the failure";
    EXPECT_EQ(ErrorCount(c.error), 1) << c.text;
}

// Columns are filled from left to right until one fails. With "kind,name" a bad kind stops the row
// before the name, leaving "/-7"; with "name,kind" the name is already in place, leaving "A/-7". A
// final line feed makes a third line with one empty field, which fails as soon as a second named
// column is needed.
INSTANTIATE_TEST_SUITE_P(
    Tables, CsvParseFailureTest,
    ::testing::Values(
        ParseFailureCase{"FinalLineFeedWithALaterNamedColumn",
                         "name,count\nA,3\n",
                         "line 3 has no field 2 for \"count\"",
                         {"A/3", "/-7"}},
        ParseFailureCase{
            "ShortRow", "name,count\nA,3\nB", "line 3 has no field 2", {"A/3", "B/-7"}},
        ParseFailureCase{
            "NoSuchEnumValue", "kind,name\nHuge,A", "\"Huge\" is no value of \"kind\"", {"/-7"}},
        ParseFailureCase{
            "EmptyEnumCell", "name,kind\nA,", "\"\" is no value of \"kind\"", {"A/-7"}},
        ParseFailureCase{"UnsupportedFieldType",
                         "name,weight,count\nA,1.5,2",
                         "unsupported format in parser!",
                         {"A/-7"}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace KOVA::test
