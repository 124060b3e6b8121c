/*
 * Cuts a text asset into lines, then each line into fields, and puts real commas back where the
 * substitute stood. The keyed overloads build on the plain one and move its rows into a map,
 * giving up at the first bad row rather than returning a partial map. Splitting comes before
 * substitution, so a restored comma can't divide a field.
 */
#include "kova/csv_reader.h"

namespace KOVA {
namespace {

// The substitute as it appears in UTF-8 text. A lone surrogate half names no character,
// so it stands for one that text never holds.
std::string Utf8Of(char16_t character) {
    std::uint32_t code = character;
    if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;
    std::string out;
    // UTF-8 uses one byte below 0x80, two below 0x800 and three for the rest of char16_t. U+00A6,
    // for example, becomes C2 A6: 0xC0 | 2, then 0x80 | 0x26.
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t begin = 0;
    while (true) {
        std::size_t end = text.find(separator, begin);
        // The remainder after the last separator is kept even when blank, so the result has at
        // least one part: "a,,b" gives "a", "", "b", and empty text gives one empty string.
        if (end == std::string_view::npos) {
            parts.emplace_back(text.substr(begin));
            return parts;
        }
        parts.emplace_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
}

}  // namespace

CSVRow::CSVRow(std::vector<std::string> fields, char16_t commaSubstitute)
    : fields(std::move(fields)) {
    // Fields were already split at commas, so there is nothing to turn back.
    if (commaSubstitute == u',') return;
    const std::string substitute = Utf8Of(commaSubstitute);
    // A replacement leaves a single byte, so the search resumes one position on, even where the
    // substitute took two or three.
    for (std::string& field : this->fields)
        for (std::size_t at = field.find(substitute); at != std::string::npos;
             at = field.find(substitute, at + 1))
            field.replace(at, substitute.size(), ",");
}

std::vector<CSVRow> CSVReader::ReadFromResource(std::string_view path, char16_t commaCharacter) {
    auto asset = TextAsset::Load(path);
    if (!asset) return {};
    return ReadCSVAsset(*asset, commaCharacter, false);
}

std::vector<CSVRow> CSVReader::ReadCSVAsset(const TextAsset& csvAsset, char16_t commaCharacter,
                                            bool keepHeader) {
    std::vector<std::string> lines = Split(csvAsset.text, '\n');
    std::vector<CSVRow> rows;
    rows.reserve(lines.size());
    // Starting at 1 drops the header; an asset of one line then yields no rows.
    for (std::size_t i = keepHeader ? 0 : 1; i < lines.size(); ++i)
        rows.emplace_back(Split(lines[i], ','), commaCharacter);
    return rows;
}

std::optional<CSVReader::KeyedRows> CSVReader::ReadFromResource(std::string_view path, int keyIndex,
                                                                char16_t commaCharacter) {
    auto asset = TextAsset::Load(path);
    // No value means failure, while an asset with just a header gives an empty map.
    if (!asset) return std::nullopt;
    return ReadCSVAsset(*asset, keyIndex, commaCharacter);
}

std::optional<CSVReader::KeyedRows> CSVReader::ReadCSVAsset(const TextAsset& csvAsset, int keyIndex,
                                                            char16_t commaCharacter) {
    std::vector<CSVRow> rows = ReadCSVAsset(csvAsset, commaCharacter, false);
    KeyedRows keyed;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto& fields = rows[r].fields;
        // The negative test must come first, since the cast would turn -1 into a huge index.
        if (keyIndex < 0 || static_cast<std::size_t>(keyIndex) >= fields.size()) {
            csv_detail::ReportParseError(csvAsset, "line " + std::to_string(LineOfDataRow(r)) +
                                                       " has no key field " +
                                                       std::to_string(keyIndex + 1));
            return std::nullopt;
        }
        // The key is copied because the row holding it is moved into the map in the next
        // statement, and the error message still needs it.
        std::string key = fields[keyIndex];
        if (!keyed.try_emplace(key, std::move(rows[r])).second) {
            csv_detail::ReportParseError(csvAsset, "line " + std::to_string(LineOfDataRow(r)) +
                                                       " repeats the key \"" + key + "\"");
            return std::nullopt;
        }
    }
    return keyed;
}

void CSVReader::Start() {
    for (const CSVRow& row : ReadFromResource(path, commaCharacter)) {
        std::string line;
        for (const std::string& field : row.fields) line += "#" + field + " ";
        engine::Log::Info(line);
    }
}

namespace csv_detail {

void ReportParseError(const TextAsset& asset, const std::string& reason) {
    engine::Log::Error("CSVReader: " + (asset.name.empty() ? std::string("csv") : asset.name) +
                       ": " + reason);
}

}  // namespace csv_detail
}  // namespace KOVA
