// Where the window goes among the displays there are: a window left where
// an unplugged monitor was comes onto one that is there; the first window
// fits the display it opens on.
#include "platform/window/window_placement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string show(const SDL_Rect& r) {
    return std::to_string(r.w) + "x" + std::to_string(r.h) + "+" + std::to_string(r.x) + "+" + std::to_string(r.y);
}

}  // namespace

TEST(WindowPlacement, AWindowOffEveryDisplayComesOntoThePresentOne) {
    const SDL_Rect left{0, 0, 1920, 1080};
    const SDL_Rect right{1920, 0, 1280, 1024};
    struct Case {
        const char* name;
        SDL_Rect window;
        std::vector<SDL_Rect> displays;
        SDL_Rect placed;
    };
    const Case cases[] = {
        {"on the first of two", {100, 100, 800, 600}, {left, right}, {100, 100, 800, 600}},
        {"on the second of two", {2200, 100, 800, 600}, {left, right}, {2200, 100, 800, 600}},
        {"half over the edge, its centre on one", {1500, 100, 800, 600}, {left, right}, {1500, 100, 800, 600}},
        {"where the unplugged second was", {2200, 100, 800, 600}, {left}, {560, 240, 800, 600}},
        {"left of every display", {-900, 100, 800, 600}, {right}, {2160, 212, 800, 600}},
        {"larger than the one left", {2000, 0, 1600, 1000}, {{0, 0, 1024, 768}}, {0, 0, 1024, 768}},
        {"no display known", {5000, 5000, 800, 600}, {}, {5000, 5000, 800, 600}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(show(platform::window::place_on_a_display(c.window, c.displays)), show(c.placed)) << c.name;
}

TEST(WindowPlacement, TheFirstWindowFitsTheDisplay) {
    int width = 0;
    int height = 0;
    platform::window::first_window_size(8, {0, 0, 640, 480}, width, height);  // 656 x 416 with its border
    EXPECT_LE(width, 640);
    EXPECT_LE(height, 480);
    EXPECT_GE(width, 640);  // the 80 cells of 8 still fit
    platform::window::first_window_size(12, {0, 0, 1920, 1080}, width, height);
    EXPECT_EQ(width, 82 * 12);  // room enough: the screen and its border
    EXPECT_EQ(height, 52 * 12);
}
