/*
 * Finds the font files and builds one coverage mask per byte value. The constructor settles a
 * point size from the monospaced face, opens both faces at it and walks the bytes: drawn glyphs
 * come from draw_glyph, blanks stay zero, and the rest is rendered by SDL_ttf and copied in by
 * place. An unreadable font throws, while a glyph that fails to render just leaves its mask empty.
 * Both fonts close when the constructor ends, so the finished masks no longer depend on them.
 */
#include "platform/window/glyph_atlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "platform/cp437.h"
#include "platform/window/drawn_glyphs.h"

#ifndef TIMBO_MONO_FONT
#define TIMBO_MONO_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
#endif
#ifndef TIMBO_FALLBACK_FONT
#define TIMBO_FALLBACK_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace platform::window {

namespace {

using Font = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;
using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

std::string first_existing(std::initializer_list<const char*> paths) {
    for (const char* p : paths) {
        std::error_code ignored;
        // The error_code overload keeps an unreadable path from throwing; it merely counts as
        // absent and the next candidate is tried.
        if (p != nullptr && *p != '\0' && std::filesystem::is_regular_file(p, ignored)) return p;
    }
    return {};
}

Font open_font(const std::string& path, int point_size) {
    Font font(TTF_OpenFont(path.c_str(), point_size), &TTF_CloseFont);
    if (!font) throw std::runtime_error("Die Schrift " + path + " l\xC3\xA4sst sich nicht lesen: " + TTF_GetError());
    TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    return font;
}

// The largest size at which an "M" and the line height fit into the cell.
int fitting_size(const std::string& path, int cell_width, int cell_height) {
    Font font = open_font(path, cell_height);
    // Counts down from the cell height, so the first size that passes is the largest; 4 is the
    // floor and is returned untested.
    for (int size = cell_height; size > 4; --size) {
        TTF_SetFontSize(font.get(), size);
        int advance = 0;
        TTF_GlyphMetrics32(font.get(), U'M', nullptr, nullptr, nullptr, nullptr, &advance);
        if (advance <= cell_width && TTF_FontHeight(font.get()) <= cell_height) return size;
    }
    return 4;
}

// Copies the alpha of a rendered glyph into the cell, centred.
void place(std::vector<std::uint8_t>& mask, int cell_width, int cell_height, SDL_Surface* glyph) {
    // A fixed 32-bit format puts alpha in the top byte, which the shift by 24 below relies on.
    Surface argb(SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_ARGB8888, 0), &SDL_FreeSurface);
    if (!argb) return;
    // Negative when the glyph exceeds the cell, which crops both sides: 12 pixels in a cell of 8
    // give -2, so columns 2 to 9 are kept.
    const int dx = (cell_width - argb->w) / 2;
    const int dy = (cell_height - argb->h) / 2;
    SDL_LockSurface(argb.get());
    for (int y = 0; y < argb->h; ++y) {
        const int ty = y + dy;
        if (ty < 0 || ty >= cell_height) continue;
        // The pitch counts bytes and may include padding, so the row is found before the cast to
        // pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            const int tx = x + dx;
            if (tx < 0 || tx >= cell_width) continue;
            mask[static_cast<std::size_t>(ty * cell_width + tx)] = static_cast<std::uint8_t>(row[x] >> 24);
        }
    }
    SDL_UnlockSurface(argb.get());
}

}  // namespace

FontFiles find_font_files() {
    FontFiles files;
    files.mono = first_existing({TIMBO_MONO_FONT, "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"});
    files.fallback = first_existing({TIMBO_FALLBACK_FONT, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
    if (files.mono.empty())
        throw std::runtime_error("Die Schrift DejaVu Sans Mono fehlt (Debian-Paket fonts-dejavu-core).");
    return files;
}

GlyphAtlas::GlyphAtlas(const FontFiles& fonts, int cell_width, int cell_height)
    : width_(cell_width), height_(cell_height) {
    const int size = fitting_size(fonts.mono, cell_width, cell_height);
    Font mono = open_font(fonts.mono, size);
    Font fallback(nullptr, &TTF_CloseFont);
    // The size was fitted to the monospaced face only; a larger fallback glyph is cropped by
    // place.
    if (!fonts.fallback.empty()) fallback = open_font(fonts.fallback, size);

    const SDL_Color white{255, 255, 255, 255};
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        auto& mask = masks_[byte];
        if (is_drawn_glyph(byte)) {
            mask = draw_glyph(byte, cell_width, cell_height);
            continue;
        }
        mask.assign(static_cast<std::size_t>(cell_width * cell_height), 0);
        const char32_t cp = cp437::kToUnicode[byte];
        if (cp == 0 || cp == U' ' || cp == 0xA0) continue;  // blanks
        TTF_Font* font = mono.get();
        // The fallback is taken only if it has the character; otherwise the monospaced face
        // renders its own missing-glyph shape.
        if (TTF_GlyphIsProvided32(font, cp) == 0 && fallback && TTF_GlyphIsProvided32(fallback.get(), cp) != 0)
            font = fallback.get();
        Surface glyph(TTF_RenderGlyph32_Blended(font, cp, white), &SDL_FreeSurface);
        if (glyph) place(mask, cell_width, cell_height, glyph.get());
    }
}

}  // namespace platform::window
