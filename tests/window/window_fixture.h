// A window backend on SDL's offscreen video driver, and ways to read back
// what its window shows.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/window/dos_palette.h"
#include "platform/window/window_backend.h"

namespace test {

// The offscreen driver needs no display; a test run may already set it.
inline void use_offscreen_video() { setenv("SDL_VIDEODRIVER", "offscreen", 0); }

// The colour at pixel (x, y) of the window.
inline platform::window::Rgb window_pixel(platform::WindowBackend& backend, int x, int y) {
    SDL_Surface* s = SDL_GetWindowSurface(backend.sdl_window());
    SDL_LockSurface(s);
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    Uint32 value = 0;
    SDL_memcpy(&value, p, static_cast<std::size_t>(s->format->BytesPerPixel));
    SDL_UnlockSurface(s);
    platform::window::Rgb c{};
    SDL_GetRGB(value, s->format, &c.r, &c.g, &c.b);
    return c;
}

inline std::string show(platform::window::Rgb c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// Whether the cell at (row, col), counted from 1, shows the font's glyph
// for ch in the colours of attribute, pixel for pixel: each pixel the mix
// of foreground and background by the glyph's coverage there (background
// where it covers nothing, foreground where it covers all). Returns "" or
// what differs.
inline std::string cell_mismatch(platform::WindowBackend& backend, int row, int col, std::uint8_t ch,
                                 std::uint8_t attribute) {
    const auto& L = backend.layout();
    const auto& glyphs = backend.glyphs();
    const auto fg = platform::window::foreground_of(attribute);
    const auto bg = platform::window::background_of(attribute);
    for (int y = 0; y < L.cell_height; ++y)
        for (int x = 0; x < L.cell_width; ++x) {
            const int px = L.left + (col - 1) * L.cell_width + x;
            const int py = L.top + (row - 1) * L.cell_height + y;
            const auto got = window_pixel(backend, px, py);
            const unsigned a = glyphs.coverage(ch, x, y);
            // The glyph's coverage mixes the two colours (smoothed edges).
            auto mix = [a](int f, int b) { return (f * static_cast<int>(a) + b * (255 - static_cast<int>(a))) / 255; };
            auto near = [](int v, int e) { return v >= e - 1 && v <= e + 1; };
            const bool ok = near(got.r, mix(fg.r, bg.r)) && near(got.g, mix(fg.g, bg.g)) && near(got.b, mix(fg.b, bg.b));
            if (!ok)
                return "cell " + std::to_string(row) + "," + std::to_string(col) + " byte " + std::to_string(ch) +
                       " pixel " + std::to_string(x) + "," + std::to_string(y) + " coverage " + std::to_string(a) +
                       ": got " + show(got) + ", fg " + show(fg) + ", bg " + show(bg);
        }
    return "";
}

// Puts a cell into page one of the video memory.
inline void put_cell(int row, int col, std::uint8_t ch, std::uint8_t attribute) {
    auto& m = platform::video().memory;
    const auto at = static_cast<std::size_t>(2 * ((row - 1) * platform::kColumns + col - 1));
    m[at] = ch;
    m[at + 1] = attribute;
}

// Pushes a key press as the keyboard would.
inline void press(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.mod = modifiers;
    SDL_PushEvent(&e);
}

inline void type_text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    SDL_PushEvent(&e);
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        use_offscreen_video();
        platform::video() = platform::Video{};
        platform::WindowOptions options;
        options.cell_width = 8;
        backend_ = std::make_unique<platform::WindowBackend>(options);
    }
    void TearDown() override {
        backend_.reset();
        platform::video() = platform::Video{};
    }
    platform::WindowBackend& backend() { return *backend_; }

private:
    std::unique_ptr<platform::WindowBackend> backend_;
};

}  // namespace test
