#pragma once
// A level sequence that content tools edit by level id.
#include <string>

namespace KOVA {

class ILevelDataContainer {
  public:
    virtual ~ILevelDataContainer() = default;
    virtual void RemoveID(const std::string& id) = 0;
    virtual void AddElement(const std::string& id) = 0;
    // 1-based position of the first entry with `id`, or -1.
    virtual int FindSerial(const std::string& id) = 0;
};

}  // namespace KOVA
