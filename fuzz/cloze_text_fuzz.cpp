// A cloze text of any content: loaded and prepared without a fault; either
// it is refused with the line and the limit it breaks, or every table stays
// in its bounds and every gap field lies inside the text window.
#include <cstdint>

#include "cloze/cloze_text.h"
#include "cloze/text_window.h"
#include "fuzz_support.h"
#include "pupils/text_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::run([&](test::Scenario& scenario) {
        scenario.write("TEXT.LUE", fuzz::bytes_of(data, size));
        LoadPath = scenario.program_folder() + "\\TEXT.LUE";
        LoadName = "TEXT.LUE";
        clear_cloze_tables();
        load_text_file();
        prepare_cloze_text();
        if (!FormatFault.text.empty()) {
            fuzz::check(FormatFault.line >= 1, "a refused text names no line");
            fuzz::check(TextLineCount == 0 && NextGapNumber <= 1, "a refused text leaves tables behind");
            return;
        }
        fuzz::check(TextLineCount >= 0 && TextLineCount <= kMaxTextLines, "more text lines than the window takes");
        fuzz::check(NextGapNumber >= 1 && NextGapNumber - 1 <= kMaxGaps, "more gaps than the table holds");
        for (int gap = 1; gap < NextGapNumber; ++gap) {
            const GapRecord& g = GapTable[static_cast<std::size_t>(gap)];
            fuzz::check(g.line >= 1 && g.line <= TextLineCount, "a gap on no text line");
            fuzz::check(g.kind == 1 || g.kind == 2, "a gap of no kind");
            fuzz::check(g.definition >= 0 && g.definition <= kMaxDefinition, "a definition out of the table");
            fuzz::check(g.column >= kTextLeft && g.width >= 0 && g.column + g.width - 1 <= kTextRight,
                        "a gap field outside the text window");
        }
        FirstShownLine = 1;
        show_text_window();
    });
    return 0;
}
