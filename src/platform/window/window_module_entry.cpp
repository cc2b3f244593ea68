// What the window module gives the program (platform/window_module.h).
#include "platform/window/error_box.h"
#include "platform/window/window_backend.h"
#include "platform/window_module.h"

namespace {

std::unique_ptr<platform::Backend> open_window(const platform::WindowOptions& options) {
    return std::make_unique<platform::WindowBackend>(options);
}

}  // namespace

extern "C" {
// A const at namespace scope has internal linkage unless it is first declared extern; without this
// declaration the lookup by name would not find the symbol in the module.
__attribute__((visibility("default"))) extern const platform::WindowModule timbo_window_module;
const platform::WindowModule timbo_window_module = {&open_window, &platform::window::show_error_box};
}
