// CSV tables: rows, keyed rows and typed records read from any text.
#include <string>
#include <vector>

#include "engine/resources/field_table.h"
#include "kova/csv_reader.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

enum class Size { Small = 0, Large = 1 };

constexpr auto EnumNames(Size) {
    return std::to_array<engine::EnumName<Size>>({{Size::Small, "Small"}, {Size::Large, "Large"}});
}

// One field each of text, number and enum, so that typed reading meets all three conversions;
// Fields ties column names to members.
struct Row {
    std::string name;
    int count = 0;
    Size size = Size::Small;
    static constexpr auto Fields() {
        return std::tuple{engine::Field{"name", &Row::name}, engine::Field{"count", &Row::count},
                          engine::Field{"size", &Row::size}};
    }
};

}  // namespace

// Feeds the same text through each way of reading a table. Results are dropped, since the target
// only looks for crashes; bytes are copied because the asset holds a string, not a view.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    KOVA::TextAsset asset{"fuzz", std::string(fuzz::Text(data, size))};
    KOVA::CSVReader::ReadCSVAsset(asset, u',', true);
    KOVA::CSVReader::ReadCSVAsset(asset, u';');
    KOVA::CSVReader::ReadCSVAsset(asset, 1, u',');
    std::vector<Row> rows;
    KOVA::CSVReader::Parse_toClassWithBasicConstructor(rows, asset);
    return 0;
}
