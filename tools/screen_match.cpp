// screen-match: tells which of several expected screens a screenshot of the real window
// shows. Developer and CI tool; the app never uses it.
//   screen-match SHOT EXPECTED [OTHER ...]
// Every picture is compared with SHOT on a coarse grid of cells (mean colour per cell), so
// that a looping sprite or a ball a few points off counts for little. Exit 0 when SHOT is
// not a black window and EXPECTED is the nearest of the pictures given; 1 otherwise; 2 when
// a picture cannot be read. One line per picture on stdout: its distance and its name.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kCellsX = 64, kCellsY = 36;

// Mean colour of each cell of a kCellsX × kCellsY grid laid over the whole picture.
bool cells(const char* file, std::vector<double>& out) {
    SDL_Surface* loaded = IMG_Load(file);
    if (!loaded) {
        std::fprintf(stderr, "screen-match: cannot read %s: %s\n", file, IMG_GetError());
        return false;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return false;
    out.assign(kCellsX * kCellsY * 3, 0.0);
    std::vector<int> count(kCellsX * kCellsY, 0);
    const auto* px = static_cast<const Uint8*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Uint8* p = px + y * s->pitch + x * 4;
            const int c = (y * kCellsY / s->h) * kCellsX + x * kCellsX / s->w;
            // Transparent parts of an offscreen shot are what the window shows as black.
            const double a = p[3] / 255.0;
            for (int k = 0; k < 3; ++k) out[c * 3 + k] += p[k] * a;
            ++count[c];
        }
    for (int c = 0; c < kCellsX * kCellsY; ++c)
        for (int k = 0; k < 3; ++k) out[c * 3 + k] /= count[c] > 0 ? count[c] : 1;
    SDL_FreeSurface(s);
    return true;
}

double distance(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) sum += std::fabs(a[i] - b[i]);
    return sum / static_cast<double>(a.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: screen-match SHOT EXPECTED [OTHER ...]\n");
        return 2;
    }
    std::vector<double> shot;
    if (!cells(argv[1], shot)) return 2;
    double brightest = 0;
    for (double v : shot) brightest = std::max(brightest, v);
    int nearest = -1;
    double best = 1e9;
    for (int i = 2; i < argc; ++i) {
        std::vector<double> expected;
        if (!cells(argv[i], expected)) return 2;
        const double d = distance(shot, expected);
        std::printf("%8.2f %s\n", d, argv[i]);
        if (d < best) best = d, nearest = i;
    }
    if (brightest < 16) {
        std::printf("a black window\n");
        return 1;
    }
    return nearest == 2 ? 0 : 1;
}
