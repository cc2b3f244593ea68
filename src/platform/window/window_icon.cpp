#include "platform/window/window_icon.h"

#include "platform/window/dos_palette.h"

namespace platform::window {

namespace {

struct Block {
    int x, y, w, h;  // on the 16 x 16 grid
    int colour;      // DOS colour number
};

constexpr Block kPicture[] = {
    {0, 0, 16, 16, 8},  // dark grey case
    {1, 1, 14, 14, 1},  // blue screen
    {1, 1, 14, 2, 7},   // menu bar
    {2, 1, 2, 2, 4},    // red hot-key letter on the bar
    {4, 5, 8, 2, 15},   // the T: bar
    {7, 7, 2, 5, 15},   //        stem
    {2, 13, 3, 1, 3},   // four colours, dark to bright
    {5, 13, 3, 1, 11},
    {8, 13, 3, 1, 14},
    {11, 13, 3, 1, 15},
};

}  // namespace

SDL_Surface* make_window_icon(int size) {
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (icon == nullptr) return nullptr;
    const int unit = size / 16;
    for (const Block& b : kPicture) {
        const Rgb c = kDosPalette[static_cast<std::size_t>(b.colour)];
        SDL_Rect r{b.x * unit, b.y * unit, b.w * unit, b.h * unit};
        SDL_FillRect(icon, &r, SDL_MapRGB(icon->format, c.r, c.g, c.b));
    }
    return icon;
}

}  // namespace platform::window
