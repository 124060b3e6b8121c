// Compares two traces (JSON Lines) record by record; names the first record that differs.
//   trace_compare A.jsonl B.jsonl [--ignore FIELD]...
// Exit status 0 when they hold the same records, 1 when they differ, 2 for bad input.
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// Loads both traces whole, then walks them in step. Read parses one object per line, drops the
// ignored fields and stops at the first bad line, which main turns into status 2. With both
// loaded, main reports the first differing pair, and looks at the record counts only when no pair
// differs.
bool Read(const char* file, std::vector<nlohmann::json>& records,
          const std::vector<std::string>& ignored) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", file);
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // The final false turns exceptions off, so bad text, a blank line included, comes back as
        // a discarded value.
        auto record = nlohmann::json::parse(line, nullptr, false);
        if (record.is_discarded() || !record.is_object()) {
            std::fprintf(stderr, "%s:%d: not a trace record\n", file, number);
            return false;
        }
        // Removes top-level fields only; the same name inside a nested object still counts.
        // Erasing a missing field does nothing.
        for (const std::string& field : ignored) record.erase(field);
        records.push_back(std::move(record));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: trace_compare A.jsonl B.jsonl [--ignore FIELD]...\n");
        return 2;
    }
    std::vector<std::string> ignored;
    // Options are read in pairs, so "--ignore a --ignore b" ignores both a and b.
    for (int i = 3; i + 1 < argc; i += 2)
        if (std::string(argv[i]) == "--ignore") ignored.push_back(argv[i + 1]);
    std::vector<nlohmann::json> a, b;
    if (!Read(argv[1], a, ignored) || !Read(argv[2], b, ignored)) return 2;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        // Key order within a record does not matter, and 1 equals 1.0.
        if (a[i] == b[i]) continue;
        std::fprintf(stderr, "record %zu differs:\n  %s\n  %s\n", i + 1, a[i].dump().c_str(),
                     b[i].dump().c_str());
        return 1;
    }
    // Here the shorter trace matches the start of the longer one, as with 3 records against 5.
    if (a.size() != b.size()) {
        std::fprintf(stderr, "%s has %zu records, %s has %zu\n", argv[1], a.size(), argv[2],
                     b.size());
        return 1;
    }
    std::printf("%zu records, the same\n", a.size());
    return 0;
}
