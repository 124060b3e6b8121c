/*
 * Deletes the preference keys listed by settings of four types, leaving their in-memory values
 * unchanged.
 */
#include "kova/hard_data_cleaner.h"

#include "kova/hard_data.h"

namespace KOVA {

void HardDataCleaner::Clean() {
    HardData<int>::ResetAllHardData();
    HardData<float>::ResetAllHardData();
    HardData<std::string>::ResetAllHardData();
    HardData<bool>::ResetAllHardData();
}

}  // namespace KOVA
