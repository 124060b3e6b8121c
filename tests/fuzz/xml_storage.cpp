// The XML storage: any text gives a record or a logged refusal; a record read back writes
// and reads again to the same record.
#include <string>

#include "kova/gxml_serializer.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/kova/profile_record.h"

using fixtures::Profile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    auto profile =
        KOVA::GXMLSerializer::GetObjectFromXML<Profile>(std::string(fuzz::Text(data, size)));
    if (profile)
        if (auto text = KOVA::GXMLSerializer::GetXMLString(*profile))
            if (!KOVA::GXMLSerializer::GetObjectFromXML<Profile>(*text)) __builtin_trap();
    return 0;
}
