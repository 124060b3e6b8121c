#pragma once
// Wipes every stored key of the common kinds of settings.
namespace KOVA {

class HardDataCleaner {
  public:
    // Integer, float, text and boolean settings, in that order; date-times are kept.
    static void Clean();
};

}  // namespace KOVA
