// The checker on any file of any kind (the first byte chooses it): it ends
// without a crash, and every finding names a line of the file.
#include <algorithm>
#include <cstdint>

#include "check/findings.h"
#include "check/walk.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const char* const kNames[] = {"TEXT.DIK", "TEXT.LUE", "schueler.dat", "projekte.dat", "timbo.cfg"};
    const char* name = kNames[data[0] % 5];
    const std::string bytes = fuzz::bytes_of(data + 1, size - 1);
    const int lines = 1 + static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
    check::Findings findings;
    check::check_text(name, bytes, check::kind_of(name), findings);
    for (const check::Finding& f : findings.sorted()) {
        fuzz::check(f.line >= 1 && f.line <= lines, "a finding outside the file");
        fuzz::check(!f.text.empty(), "a finding without a message");
    }
    platform::clear_roots();
    return 0;
}
