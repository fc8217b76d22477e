// Checks that a picture of a frame is not blank: several colours, and light text pixels in the
// band where the first scene writes the game's name (with --anywhere: anywhere in the picture, for
// a screen whose light parts stand elsewhere). With --tiles TILESET N it checks a map's
// frame instead: at least N of the tile set's colours each cover a patch of the picture.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {
// The tile colours are read from the "color": "#rrggbb" entries of the tile set.
int checkTiles(const char* png, const char* tileset, int wanted) {
    std::ifstream in(tileset);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    std::map<unsigned, int> seen;
    for (size_t at = text.find("\"color\""); at != std::string::npos; at = text.find("\"color\"", at + 1)) {
        size_t hash = text.find('#', at);
        if (hash == std::string::npos) break;
        seen[unsigned(std::strtoul(text.substr(hash + 1, 6).c_str(), nullptr, 16))] = 0;
    }
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(png, &w, &h, &n, 4);
    if (!px || seen.empty()) {
        std::fprintf(stderr, "cannot read %s or %s\n", png, tileset);
        return 1;
    }
    for (long i = 0; i < long(w) * h; ++i) {
        const unsigned char* p = px + i * 4;
        auto it = seen.find(unsigned(p[0]) << 16 | unsigned(p[1]) << 8 | p[2]);
        if (it != seen.end()) ++it->second;
    }
    stbi_image_free(px);
    int shown = 0;
    for (auto& [colour, count] : seen)
        if (count >= 200) ++shown;
    std::printf("%s: %d tile colours shown\n", png, shown);
    return shown >= wanted ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: frame_check FILE.png [--anywhere | --tiles TILESET.json N]\n");
        return 2;
    }
    if (argc == 5 && std::strcmp(argv[2], "--tiles") == 0) return checkTiles(argv[1], argv[3], std::atoi(argv[4]));
    const bool anywhere = argc == 3 && std::strcmp(argv[2], "--anywhere") == 0;
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(argv[1], &w, &h, &n, 4);
    if (!px) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    std::set<unsigned> colours;
    long light = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = px + (size_t(y) * size_t(w) + size_t(x)) * 4;
            colours.insert(unsigned(p[0]) << 16 | unsigned(p[1]) << 8 | p[2]);
            // The title sits a little above the middle of the screen.
            if ((anywhere || (y > h / 4 && y < h / 2)) && p[0] > 200 && p[1] > 200 && p[2] > 200) ++light;
        }
    stbi_image_free(px);
    std::printf("%s: %dx%d, %zu colours, %ld light pixels in the title band\n", argv[1], w, h, colours.size(), light);
    if (colours.size() < 8) {
        std::fprintf(stderr, "the frame is nearly blank\n");
        return 1;
    }
    if (light < 200) {
        std::fprintf(stderr, "no text where the title should be\n");
        return 1;
    }
    return 0;
}
