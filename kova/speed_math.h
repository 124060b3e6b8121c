#pragma once
// A fast approximate square root from the bits of the float.
#include <bit>
#include <cstdint>

namespace KOVA {

// 32 bits read as an integer or as a float, both views sharing the bits.
struct IntFloat {
    std::int32_t i = 0;
    float f() const { return std::bit_cast<float>(i); }
    void setF(float value) { i = std::bit_cast<std::int32_t>(value); }
};

class SpeedMath {
  public:
    // Shared scratch: not for use from two threads at once.
    static inline IntFloat ifu;

    // Exact for even powers of two, otherwise up to about 6 % too high; Sqrt(0) is 8.1e-20.
    static float Sqrt(float val) {
        ifu.setF(val);
        ifu.i >>= 1;  // arithmetic shift
        ifu.i += 0x1FC00000;
        return ifu.f();
    }
};

}  // namespace KOVA
