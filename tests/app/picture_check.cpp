// Checks real properties of saved pictures for the window's tests, never a golden image.
//   picture_check drawn FILE...   each is a PNG with more than a flat fill in it
//   picture_check differ A B      the two pictures' pixels differ
//   picture_check same A B        the two pictures' pixels are equal
#include <stb_image.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

bool Load(const char* file, Picture& picture) {
    int channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load(file, &picture.width, &picture.height, &channels, 4), stbi_image_free);
    if (!pixels) {
        std::fprintf(stderr, "%s: not a readable picture: %s\n", file, stbi_failure_reason());
        return false;
    }
    picture.rgba.assign(pixels.get(), pixels.get() + 4 * picture.width * picture.height);
    return true;
}

// Drawn: some colour other than the background covers at least 1 % of the picture.
bool Drawn(const char* file) {
    Picture picture;
    if (!Load(file, picture)) return false;
    std::map<unsigned, long> counts;
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4)
        ++counts[picture.rgba[i] | picture.rgba[i + 1] << 8 | picture.rgba[i + 2] << 16];
    long pixels = static_cast<long>(picture.width) * picture.height, largest = 0;
    for (auto& [colour, count] : counts) largest = std::max(largest, count);
    double covered = static_cast<double>(pixels - largest) / static_cast<double>(pixels);
    std::printf("%s: %dx%d, %zu colours, %.1f %% not background\n", file, picture.width,
                picture.height, counts.size(), covered * 100);
    if (covered >= 0.01) return true;
    std::fprintf(stderr, "%s: blank: one colour covers %.1f %% of it\n", file, 100 - covered * 100);
    return false;
}

int Compare(const char* a, const char* b, bool wantSame) {
    Picture first, second;
    if (!Load(a, first) || !Load(b, second)) return 1;
    bool same =
        first.width == second.width && first.height == second.height && first.rgba == second.rgba;
    if (same == wantSame) return 0;
    std::fprintf(stderr, "%s and %s are %s\n", a, b, same ? "the same" : "different");
    return 1;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: picture_check drawn FILE...\n"
                 "       picture_check differ|same A B\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    std::string check = argv[1];
    if (check == "drawn") {
        int failed = 0;
        for (int i = 2; i < argc; ++i) failed += Drawn(argv[i]) ? 0 : 1;
        return failed ? 1 : 0;
    }
    if ((check == "differ" || check == "same") && argc == 4)
        return Compare(argv[2], argv[3], check == "same");
    return Usage();
}
