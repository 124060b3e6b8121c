#pragma once
// Wardrobe slots as numbers and lower-case names.
#include <string>

// The game's wardrobe slot; its values are Tone 0, Hair 1, Body 2, Tutu 3, Acce 4.
enum class ItemType : int;

namespace KOVA {

class Converter {
  public:
    // A value outside the five slots counts as Tone.
    static int TypeToInt(ItemType type);
    static std::string TypeToString(ItemType type);
};

}  // namespace KOVA
