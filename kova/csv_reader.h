#pragma once
// Comma-separated text assets: rows of fields split at line feeds and commas, optionally
// keyed by a column, and tables whose header names the fields of plain records.
//
// No quoting, escapes or trimming: a field that needs a comma holds a substitute character
// instead, which CSVRow turns back into ','. A carriage return stays in the last field of
// its line, and a final line feed gives one more row holding one empty field.
#include <charconv>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/text_trim.h"
#include "engine/resources/field_table.h"
#include "kova/enum_names.h"
#include "kova/text_asset.h"

namespace KOVA {

class CSVRow {
  public:
    explicit CSVRow(std::vector<std::string> fields, char16_t commaSubstitute = u',');

    std::vector<std::string> fields;
};

class CSVReader : public engine::Behaviour<CSVReader> {
  public:
    using KeyedRows = std::map<std::string, CSVRow>;

    // Read and logged row by row when the component starts.
    std::string path;
    char16_t commaCharacter = u',';

    // Header skipped. A missing asset is logged and reads as no rows.
    static std::vector<CSVRow> ReadFromResource(std::string_view path, char16_t commaCharacter);
    static std::vector<CSVRow> ReadCSVAsset(const TextAsset& csvAsset, char16_t commaCharacter,
                                            bool keepHeader = false);
    // Header skipped, each row under its field at `keyIndex`. Empty, with the reason logged,
    // when the asset is missing, a row has no field there or a key comes twice.
    static std::optional<KeyedRows> ReadFromResource(std::string_view path, int keyIndex,
                                                     char16_t commaCharacter);
    static std::optional<KeyedRows> ReadCSVAsset(const TextAsset& csvAsset, int keyIndex,
                                                 char16_t commaCharacter);

    // Fills `targetList` with one T per data row; each header cell that names a field of T
    // (engine/resources/field_table.h) sets it from that column. Integer fields read 0 from
    // text that is no integer; enumerations take a value's name or number; texts are taken
    // as they are. False, with the reason logged, when a row lacks a named column, a cell
    // is no value of its enumeration, or the header names a field of another type; the
    // records built so far stay in `targetList`, filled up to the failure.
    template <class T>
    requires engine::FieldRecord<T> && std::default_initializable<T>
    static bool Parse_toClassWithBasicConstructor(std::vector<T>& targetList,
                                                  const TextAsset& csvAsset);

    void Start() override;

    // The line a row was read from, for messages: data row 0 is line 2.
    static int LineOfDataRow(std::size_t row) { return static_cast<int>(row) + 2; }
};

namespace csv_detail {

// Blanks around a number are allowed, as line ends written by other systems leave a '\r'.
template <std::integral N>
std::optional<N> ParseInteger(std::string_view raw) {
    std::string_view text = engine::Trim(raw);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    N value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

template <class E>
requires std::is_enum_v<E> std::optional<E> ParseEnum(std::string_view raw) {
    std::string_view text = engine::Trim(raw);
    if constexpr (engine::NamedEnum<E>)
        if (auto named = EnumFromName<E>(text)) return named;
    if (auto number = ParseInteger<std::underlying_type_t<E>>(text)) return static_cast<E>(*number);
    return std::nullopt;
}

void ReportParseError(const TextAsset& asset, const std::string& reason);

// Sets one field of every record from column `column`; false when the parse must stop.
template <class T, class M>
bool FillColumn(std::vector<T>& records, const std::vector<CSVRow>& dataRows, std::size_t column,
                std::string_view name, M T::*member, const TextAsset& asset) {
    constexpr bool kInteger = std::integral<M> && !std::same_as<M, bool>;
    constexpr bool kEnum = std::is_enum_v<M>;
    constexpr bool kText = std::same_as<M, std::string>;
    if constexpr (!kInteger && !kEnum && !kText) {
        (void)records;
        (void)dataRows;
        (void)column;
        (void)member;
        ReportParseError(asset,
                         "the field \"" + std::string(name) + "\" has a type no column fills");
        engine::Log::Error("unsupported format in parser!");
        return false;
    } else {
        for (std::size_t r = 0; r < dataRows.size(); ++r) {
            const auto& fields = dataRows[r].fields;
            if (column >= fields.size()) {
                ReportParseError(asset, "line " + std::to_string(CSVReader::LineOfDataRow(r)) +
                                            " has no field " + std::to_string(column + 1) +
                                            " for \"" + std::string(name) + "\"");
                return false;
            }
            const std::string& cell = fields[column];
            if constexpr (kInteger) {
                records[r].*member = ParseInteger<M>(cell).value_or(M{0});
            } else if constexpr (kEnum) {
                auto value = ParseEnum<M>(cell);
                if (!value) {
                    ReportParseError(asset, "line " + std::to_string(CSVReader::LineOfDataRow(r)) +
                                                ": \"" + cell + "\" is no value of \"" +
                                                std::string(name) + "\"");
                    return false;
                }
                records[r].*member = *value;
            } else {
                records[r].*member = cell;
            }
        }
        return true;
    }
}

}  // namespace csv_detail

template <class T>
requires engine::FieldRecord<T> && std::default_initializable<T>
bool CSVReader::Parse_toClassWithBasicConstructor(std::vector<T>& targetList,
                                                  const TextAsset& csvAsset) {
    targetList.clear();
    std::vector<CSVRow> rows = ReadCSVAsset(csvAsset, u'|', true);
    if (rows.empty()) return true;
    const std::vector<std::string>& header = rows.front().fields;
    std::vector<CSVRow> dataRows(rows.begin() + 1, rows.end());
    std::vector<T>& records = targetList;
    records.resize(dataRows.size());
    for (std::size_t c = 0; c < header.size(); ++c) {
        bool ok = true;
        std::apply(
            [&](const auto&... field) {
                ((ok = ok && (field.name != header[c] ||
                              csv_detail::FillColumn(records, dataRows, c, field.name, field.member,
                                                     csvAsset))),
                 ...);
            },
            engine::FieldsOf<T>());
        if (!ok) return false;
    }
    return true;
}

}  // namespace KOVA
