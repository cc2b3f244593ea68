// Time to bring the display up to date after a change of every cell, on the
// terminal or in the window: the screen alternates between two pages whose
// every cell differs (other character, other colours), and each change is
// drawn by one poll, as the program's key reader does.
//
//   timbo_redraw_bench --terminal [result file]   (in a terminal of 80 x 25 or more)
//   timbo_redraw_bench --window [result file]     (on a display, or SDL_VIDEODRIVER=offscreen)
//
// Prints the wall-clock and processor milliseconds per full redraw and per
// poll without a change. tools/bench-backends.sh runs both side by side.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/terminal/terminal_backend.h"
#ifdef TIMBO_HAVE_WINDOW
#include "platform/window/window_backend.h"
#endif

namespace {

constexpr int kRedraws = 200;

void fill(int page) {
    auto& m = platform::video().memory;
    for (int cell = 0; cell < platform::kRows * platform::kColumns; ++cell) {
        const auto at = static_cast<std::size_t>(2 * cell);
        m[at] = static_cast<std::uint8_t>(page == 0 ? 'A' + cell % 26 : 176 + cell % 48);  // letters, then box and shades
        m[at + 1] = static_cast<std::uint8_t>(page == 0 ? 0x1F : 0x71 + cell % 7);
    }
}

struct Times {
    double wall_ms, cpu_ms;
};

template <typename F>
Times measure(int n, F&& step) {
    const auto wall0 = std::chrono::steady_clock::now();
    const std::clock_t cpu0 = std::clock();
    for (int i = 0; i < n; ++i) step(i);
    const std::clock_t cpu1 = std::clock();
    const auto wall1 = std::chrono::steady_clock::now();
    return {std::chrono::duration<double, std::milli>(wall1 - wall0).count() / n,
            1000.0 * static_cast<double>(cpu1 - cpu0) / CLOCKS_PER_SEC / n};
}

}  // namespace

int main(int argc, char** argv) {
    const std::string where = argc > 1 ? argv[1] : "--terminal";
    std::unique_ptr<platform::Backend> backend;
    try {
#ifdef TIMBO_HAVE_WINDOW
        if (where == "--window") backend = std::make_unique<platform::WindowBackend>();
#endif
        if (!backend) backend = std::make_unique<platform::TerminalBackend>();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    platform::install_backend(backend.get());
    fill(1);
    backend->wait(0);  // the first drawing
    const Times full = measure(kRedraws, [&](int i) {
        fill(i % 2);
        backend->wait(0);
    });
    const Times idle = measure(kRedraws, [&](int) { backend->wait(0); });
    platform::install_backend(nullptr);
    backend.reset();  // the terminal back before printing
    std::FILE* out = argc > 2 ? std::fopen(argv[2], "w") : stdout;
    if (out == nullptr) return 1;
    std::fprintf(out, "%-10s full redraw: %.3f ms wall, %.3f ms processor; unchanged drawing: %.4f ms wall, %.4f ms processor\n",
                where.c_str() + 2, full.wall_ms, full.cpu_ms, idle.wall_ms, idle.cpu_ms);
    if (out != stdout) std::fclose(out);
    return 0;
}
