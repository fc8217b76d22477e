// Checks that a picture of a frame is not blank: several colours, and light text pixels in the
// band where the first scene writes the game's name.
#include <cstdio>
#include <set>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: frame_check FILE.png\n");
        return 2;
    }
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
            if (y > h / 4 && y < h / 2 && p[0] > 200 && p[1] > 200 && p[2] > 200) ++light;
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
