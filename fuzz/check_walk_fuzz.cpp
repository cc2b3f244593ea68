// timbo-check on a data folder tree of any shape (fuzz_tree.h): folders,
// pipes, devices and links where files belong. It ends without a crash and
// without waiting (a pipe read would hang until the fuzzer's timeout), and
// every finding names a file and a line.
#include <cstdint>

#include "check/findings.h"
#include "check/walk.h"
#include "fuzz_support.h"
#include "fuzz_tree.h"
#include "platform/private_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const platform::PrivateFolder folder;
    fuzz::build_tree(folder.path(), fuzz::bytes_of(data, size));
    check::Findings findings;
    check::check_folder(folder.path(), "daten", findings);
    for (const check::Finding& f : findings.sorted()) {
        fuzz::check(f.line >= 1, "a finding before the first line");
        fuzz::check(!f.text.empty() && !f.file.empty(), "a finding without a message or a file");
    }
    platform::clear_roots();
    return 0;
}
