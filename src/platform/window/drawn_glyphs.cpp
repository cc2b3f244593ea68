#include "platform/window/drawn_glyphs.h"

#include <algorithm>
#include <array>

namespace platform::window {

namespace {

// The arms of a box glyph: 0 none, 1 single line, 2 double line.
struct Arms {
    int up, down, left, right;
};

// Code page 437, bytes 179..218.
constexpr std::array<Arms, 40> kBoxArms = {{
    {1, 1, 0, 0}, {1, 1, 1, 0}, {1, 1, 2, 0}, {2, 2, 1, 0},  // │ ┤ ╡ ╢
    {0, 2, 1, 0}, {0, 1, 2, 0}, {2, 2, 2, 0}, {2, 2, 0, 0},  // ╖ ╕ ╣ ║
    {0, 2, 2, 0}, {2, 0, 2, 0}, {2, 0, 1, 0}, {1, 0, 2, 0},  // ╗ ╝ ╜ ╛
    {0, 1, 1, 0}, {1, 0, 0, 1}, {1, 0, 1, 1}, {0, 1, 1, 1},  // ┐ └ ┴ ┬
    {1, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}, {1, 1, 0, 2},  // ├ ─ ┼ ╞
    {2, 2, 0, 1}, {2, 0, 0, 2}, {0, 2, 0, 2}, {2, 0, 2, 2},  // ╟ ╚ ╔ ╩
    {0, 2, 2, 2}, {2, 2, 0, 2}, {0, 0, 2, 2}, {2, 2, 2, 2},  // ╦ ╠ ═ ╬
    {1, 0, 2, 2}, {2, 0, 1, 1}, {0, 1, 2, 2}, {0, 2, 1, 1},  // ╧ ╨ ╤ ╥
    {2, 0, 0, 1}, {1, 0, 0, 2}, {0, 1, 0, 2}, {0, 2, 0, 1},  // ╙ ╘ ╒ ╓
    {2, 2, 1, 1}, {1, 1, 2, 2}, {1, 0, 1, 0}, {0, 1, 0, 1},  // ╫ ╪ ┘ ┌
}};

class Canvas {
public:
    Canvas(int width, int height) : w_(width), h_(height), pixels_(static_cast<std::size_t>(width * height), 0) {}

    // Fills columns [x0, x1) of rows [y0, y1), clipped to the cell.
    void fill(int x0, int y0, int x1, int y1) {
        x0 = std::max(x0, 0), y0 = std::max(y0, 0);
        x1 = std::min(x1, w_), y1 = std::min(y1, h_);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) pixels_[static_cast<std::size_t>(y * w_ + x)] = 255;
    }
    void set(int x, int y) { fill(x, y, x + 1, y + 1); }
    int width() const { return w_; }
    int height() const { return h_; }
    std::vector<std::uint8_t> take() { return std::move(pixels_); }

private:
    int w_, h_;
    std::vector<std::uint8_t> pixels_;
};

// How far an arm reaches towards the middle, in line thicknesses from the
// middle line: 0 to the middle line, 1 only to the near line of a double
// line across it, -1 on to its far line.
//
// One stroke of a double arm: `facing` is the arm on the stroke's side,
// `opposite` the arm in line with this one, `other` the arm on the far side.
int double_stroke_reach(int facing, int opposite, int other) {
    if (facing != 0) return facing == 2 ? 1 : 0;  // meets the line on its side
    if (opposite == 2) return -1;                 // runs straight through
    if (other != 0) return other == 2 ? -1 : 0;   // outer stroke of a corner
    return 0;
}

// A single arm; `side_a`, `side_b` are the arms across it.
int single_reach(int side_a, int side_b, int opposite) {
    if (side_a == 2 && side_b == 2) return opposite != 0 ? 0 : 1;  // crosses, or ends at the near line
    if (side_a == 2 || side_b == 2) return -1;                     // reaches both lines of the one double arm
    return 0;
}

void draw_box(Canvas& c, const Arms& a) {
    const int t = line_thickness(c.width());
    const int vx = (c.width() - t) / 2;   // left column of the middle vertical line
    const int hy = (c.height() - t) / 2;  // top row of the middle horizontal line
    const int w = c.width();
    const int h = c.height();

    // Right arm from column vx + reach * t to the edge, left arm mirrored
    // about the middle line; the same for down and up.
    auto right = [&](int y, int reach) { c.fill(vx + reach * t, y, w, y + t); };
    auto left = [&](int y, int reach) { c.fill(0, y, vx + t - reach * t, y + t); };
    auto down = [&](int x, int reach) { c.fill(x, hy + reach * t, x + t, h); };
    auto up = [&](int x, int reach) { c.fill(x, 0, x + t, hy + t - reach * t); };

    const int upper = hy - t, lower = hy + t;    // rows of a double horizontal line
    const int leftx = vx - t, rightx = vx + t;   // columns of a double vertical line

    if (a.right == 1) right(hy, single_reach(a.up, a.down, a.left));
    if (a.right == 2) {
        right(upper, double_stroke_reach(a.up, a.left, a.down));
        right(lower, double_stroke_reach(a.down, a.left, a.up));
    }
    if (a.left == 1) left(hy, single_reach(a.up, a.down, a.right));
    if (a.left == 2) {
        left(upper, double_stroke_reach(a.up, a.right, a.down));
        left(lower, double_stroke_reach(a.down, a.right, a.up));
    }
    if (a.down == 1) down(vx, single_reach(a.left, a.right, a.up));
    if (a.down == 2) {
        down(leftx, double_stroke_reach(a.left, a.up, a.right));
        down(rightx, double_stroke_reach(a.right, a.up, a.left));
    }
    if (a.up == 1) up(vx, single_reach(a.left, a.right, a.down));
    if (a.up == 2) {
        up(leftx, double_stroke_reach(a.left, a.down, a.right));
        up(rightx, double_stroke_reach(a.right, a.down, a.left));
    }
}

// Light shade: one pixel in four, staggered from one row pair to the next.
bool light_dot(int x, int y) { return (y % 4 == 0 && x % 2 == 0) || (y % 4 == 2 && x % 2 == 1); }

void draw_shade(Canvas& c, std::uint8_t byte) {
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const bool on = byte == 176 ? light_dot(x, y) : byte == 177 ? (x + y) % 2 == 0 : !light_dot(x, y);
            if (on) c.set(x, y);
        }
}

}  // namespace

int line_thickness(int width) { return std::max(1, width / 8); }

bool is_drawn_glyph(std::uint8_t byte) { return byte >= 176 && byte <= 223; }

std::vector<std::uint8_t> draw_glyph(std::uint8_t byte, int width, int height) {
    Canvas c(width, height);
    if (byte >= 176 && byte <= 178) {
        draw_shade(c, byte);
    } else if (byte >= 179 && byte <= 218) {
        draw_box(c, kBoxArms[static_cast<std::size_t>(byte - 179)]);
    } else {
        switch (byte) {
            case 219: c.fill(0, 0, width, height); break;           // █
            case 220: c.fill(0, height / 2, width, height); break;  // ▄
            case 221: c.fill(0, 0, width / 2, height); break;       // ▌
            case 222: c.fill(width / 2, 0, width, height); break;   // ▐
            case 223: c.fill(0, 0, width, height / 2); break;       // ▀
            default: break;
        }
    }
    return c.take();
}

}  // namespace platform::window
