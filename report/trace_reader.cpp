/*
 * Reads a trace all or nothing: the first bad line drops the records gathered so far, so callers
 * only get objects with a string `ev`.
 */
#include "report/trace_reader.h"

#include <fstream>

namespace report {

std::optional<std::vector<Record>> ReadTrace(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot open the file";
        return std::nullopt;
    }
    std::vector<Record> records;
    std::string line;
    // Blank lines are counted too, so the number in an error matches the file.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        Record record = Record::parse(line, nullptr, false);
        if (record.is_discarded()) {
            error = path + ": line " + std::to_string(number) + ": not valid JSON";
            return std::nullopt;
        }
        // The contains test must precede the indexing, which would insert a missing "ev".
        if (!record.is_object() || !record.contains("ev") || !record["ev"].is_string()) {
            error = path + ": line " + std::to_string(number) +
                    ": not a trace record (an object with \"ev\")";
            return std::nullopt;
        }
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace report
