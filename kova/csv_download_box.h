#pragma once
// Which online spreadsheets the content tool downloads into CSV assets. The game itself
// never reads these.
#include <string>
#include <tuple>
#include <vector>

#include "engine/resources/field_table.h"

namespace KOVA {

struct CSVDownloadData {
    std::string title;
    std::string googleID;
    std::string sheetID = "0";

    static constexpr auto Fields() {
        return std::tuple{engine::Field{"title", &CSVDownloadData::title},
                          engine::Field{"googleID", &CSVDownloadData::googleID},
                          engine::Field{"sheetID", &CSVDownloadData::sheetID}};
    }
};

struct CSVDownloadBox {
    std::string baseDirectory;
    std::vector<CSVDownloadData> dataList;

    static constexpr auto Fields() {
        return std::tuple{engine::Field{"baseDirectory", &CSVDownloadBox::baseDirectory},
                          engine::Field{"dataList", &CSVDownloadBox::dataList}};
    }
};

}  // namespace KOVA
