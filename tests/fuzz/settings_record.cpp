// Settings assets: any text read into the game's and the SDK layer's records keeps the
// defaults of what it cannot give.
#include "engine/resources/json_record.h"
#include "game/run/game_manager.h"
#include "game/screens/ftue.h"
#include "game/shop/wardrobe_catalogue.h"
#include "sdk/quor_sdk_configuretion_info.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

template <class T>
void Read(std::string_view text) {
    T record;
    engine::ParseJsonRecord(text, record, "fuzz.json");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    std::string_view text = fuzz::Text(data, size);
    Read<WorldTimeSettings>(text);
    Read<StorePageSettings>(text);
    Read<WardrobeCatalogue>(text);
    Read<QuorSdk::QuorSdkConfiguretionInfo>(text);
    return 0;
}
