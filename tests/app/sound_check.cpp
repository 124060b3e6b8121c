// Reads what SDL's disk audio driver recorded (32-bit float samples) and checks it:
// `loud` — it sounds and never reaches the limiter's ceiling; `silent` — every sample is 0.
// usage: sound_check loud|silent FILE
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "loud") != 0 && std::strcmp(argv[1], "silent") != 0)) {
        std::fprintf(stderr, "usage: sound_check loud|silent FILE\n");
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    if (samples.empty()) {
        std::fprintf(stderr, "%s: nothing recorded\n", argv[2]);
        return 1;
    }
    double sum = 0;
    float peak = 0;
    for (float s : samples) {
        peak = std::max(peak, std::fabs(s));
        sum += static_cast<double>(s) * s;
    }
    double rms = std::sqrt(sum / static_cast<double>(samples.size()));
    std::printf("%s: %zu samples, peak %.4f, rms %.4f\n", argv[2], samples.size(), peak, rms);
    if (std::strcmp(argv[1], "silent") == 0) return peak == 0 ? 0 : 1;
    // Sounding, and below the limiter's ceiling of 0.9: nothing near clipping.
    return peak > 0.05f && rms > 0.005 && peak <= 0.9001f ? 0 : 1;
}
