/*
 * Draws windows, frames and message boxes and compares the 80 x 25 cells of the screen, and the
 * globals WinTop, WinBottom, WinLeft and WinRight, with worked-out positions. Saving writes the
 * screen to a numbered image file and raises ImageCount; restoring takes the newest image off that
 * stack again, and closing windows relies on it. Drawing calls are made straight from the test
 * body, while message_box goes through scenario.run because it waits for a key.
 */
#include <gtest/gtest.h>

#include "input/keys.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "screen/cells.h"
#include "state/colours.h"
#include "screen/screen_images.h"
#include "screen/windows.h"
#include "support/scenario.h"

namespace {

class Windows : public ::testing::Test {
protected:
    test::Scenario scenario;

    // Rows and columns of the cells whose attribute is the shadow's.
    std::vector<std::pair<int, int>> shadow_cells() const {
        // The scan goes row by row, then column by column, so an expected list must be built in
        // the same order to compare equal.
        std::vector<std::pair<int, int>> cells;
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 80; ++c)
                if (scenario.attr(r, c) == 8) cells.emplace_back(r, c);
        return cells;
    }
};

// A half goes to the even neighbour: 17/2 = 8.5 gives 8, but 19/2 = 9.5 gives 10. The same holds
// below zero, where -0.5 gives 0 and -1.5 gives -2.
TEST(RoundHalfEven, TopRowsAndOffsets) {
    struct Case { int n, d, expected; };
    for (const Case& c : std::vector<Case>{
             {20, 2, 10}, {19, 2, 10}, {17, 2, 8}, {14, 2, 7}, {21, 2, 10}, {23, 2, 12}, {-1, 2, 0}, {-3, 2, -2}})
        EXPECT_EQ(round_half_even(c.n, c.d), c.expected) << c.n << "/" << c.d;
}

TEST_F(Windows, OpenWindowDrawsFrameAndShadow) {
    set_color(NormalFg, NormalBg);
    clear_screen();
    // Zero for top and left asks for centring. Height 10 spans rows 7 to 17, eleven rows, because
    // the bottom is top plus height; width 48 counts the columns themselves, 16 to 63.
    open_window(0, 10, 0, 48);
    EXPECT_EQ(WinTop, 7);
    EXPECT_EQ(WinBottom, 17);
    EXPECT_EQ(WinLeft, 16);
    EXPECT_EQ(WinRight, 63);
    std::string top_frame = "┌";
    for (int i = 0; i < 46; ++i) top_frame += "─";
    EXPECT_EQ(scenario.row(7), std::string(15, ' ') + top_frame + "┐" + std::string(17, ' '));
    EXPECT_EQ(scenario.ch(12, 16), 179);
    EXPECT_EQ(scenario.ch(12, 63), 179);
    EXPECT_EQ(scenario.ch(17, 16), 192);
    EXPECT_EQ(scenario.ch(17, 63), 217);
    // 31 is 1 x 16 + 15: background 1, foreground 15.
    EXPECT_EQ(scenario.attr(12, 40), 31);
    std::vector<std::pair<int, int>> expected;
    // The shadow lies one row down and one column to the right, so only column 64 (rows 8 to 18)
    // and row 18 (columns 17 to 64) stick out from under the window.
    for (int r = 8; r <= 18; ++r)
        for (int c = 17; c <= 64; ++c)
            if (c == 64 || r == 18) expected.emplace_back(r, c);
    EXPECT_EQ(shadow_cells(), expected);
    EXPECT_EQ(scenario.ch(18, 30), ' ');  // the shadow keeps the characters
    EXPECT_EQ(WindowsOpened, 1);
}

TEST_F(Windows, WidthIsEvenAndAtMost78) {
    struct Case { int width, left, right; };
    // An odd width is rounded up, then held to 78, and the left edge is (80 - width) / 2: 23
    // becomes 24 and gives columns 28 to 51, while 79 would become 80 and is cut to 78, columns 1
    // to 78.
    for (const Case& c : std::vector<Case>{{7, 36, 43}, {8, 36, 43}, {79, 1, 78}, {100, 1, 78}, {23, 28, 51}}) {
        draw_window(0, 3, 4, 0, c.width, 15, 1);
        EXPECT_EQ(WinLeft, c.left) << "width " << c.width;
        EXPECT_EQ(WinRight, c.right) << "width " << c.width;
    }
}

TEST_F(Windows, CentredTopRoundsHalfToEven) {
    struct Case { int height, top; };
    // The tops agree with (24 - height) / 2, halves going to even: height 5 gives 9.5 and so 10,
    // height 7 gives 8.5 and so 8.
    for (const Case& c : std::vector<Case>{{4, 10}, {5, 10}, {7, 8}, {10, 7}}) {
        draw_window(0, 0, c.height, 5, 20, 15, 1);
        EXPECT_EQ(WinTop, c.top) << "height " << c.height;
        EXPECT_EQ(WinBottom, c.top + c.height);
    }
}

TEST_F(Windows, CentredTextOffsets) {
    draw_window(0, 2, 4, 10, 48, 15, 1);
    window_print_centered(1, std::string(10, 'a'));
    EXPECT_EQ(scenario.ch(3, 10 + 19), 'a');
    EXPECT_EQ(scenario.ch(3, 10 + 18), ' ');
    window_print_centered(2, std::string(27, 'b'));
    EXPECT_EQ(scenario.ch(4, 10 + 10), 'b');
    EXPECT_EQ(scenario.ch(4, 10 + 9), ' ');
}

TEST_F(Windows, MessageBoxWaitsForAKeyAndRestoresTheScreen) {
    set_color(NormalFg, NormalBg);
    clear_screen();
    print_at(12, 30, "darunter");
    const auto before = platform::video().memory;

    // While it waits: width 24 (23 rounded up), columns 28..51, rows 10..14,
    // the text from column 34 of row 12.
    ASSERT_EQ(scenario.run([] { message_box("Datei defekt!"); }), test::Ending::ScriptExhausted);
    EXPECT_EQ(WinLeft, 28);
    EXPECT_EQ(WinRight, 51);
    EXPECT_EQ(WinTop, 10);
    EXPECT_EQ(WinBottom, 14);
    EXPECT_EQ(scenario.row(12), std::string(27, ' ') + "│     Datei defekt!    │" + std::string(29, ' '));
    EXPECT_EQ(WindowsOpened, 0);  // message boxes do not count

    // A key closes it; the key is kept as read, without a key name.
    ImageCount = 0;
    // The first run stopped with its box open, so count, screen and image files are put back by
    // hand and the second box starts from the same state as the first.
    platform::video().memory = before;
    for (const auto& name : scenario.image_files()) std::remove((scenario.image_folder() + "/" + name).c_str());
    scenario.key("Down");
    ASSERT_EQ(scenario.run([] { message_box("Datei defekt!"); }), test::Ending::Finished);
    // The length 2 is needed because the key starts with a zero byte, at which a plain literal
    // would end.
    EXPECT_EQ(LastKey, std::string("\0P", 2));
    EXPECT_EQ(platform::video().memory, before);
    EXPECT_TRUE(scenario.image_files().empty());
}

TEST_F(Windows, ImagesFormAStackOfFiles) {
    save_screen();
    print_at(1, 1, "zwei");
    save_screen();
    save_screen();
    EXPECT_EQ(scenario.image_files(), (std::vector<std::string>{"SCREEN01.IMG", "SCREEN02.IMG", "SCREEN03.IMG"}));
    const std::string image = platform::read_file(screen_image_path(3), false);
    // 7 bytes of header, 8000 bytes of screen memory and one end byte make 8008. The header holds
    // a marker, then segment B800, offset 0 and length 1F40 (8000), each with its low byte first.
    ASSERT_EQ(image.size(), 8008u);
    EXPECT_EQ(image.substr(0, 7), std::string("\xFD\x00\xB8\x00\x00\x40\x1F", 7));
    EXPECT_EQ(static_cast<unsigned char>(image[8007]), 0x1A);
    // Each cell is stored as character, then attribute. The third image shows "zwei" because that
    // text was printed before the second save.
    EXPECT_EQ(image.substr(7, 4), std::string("z\x07w\x07", 4));

    print_at(1, 1, "drei");
    // The two calls take off images 3 and 2, both with "zwei" on them, so "drei" is gone and only
    // the first image is left.
    restore_screen();
    restore_screen();
    EXPECT_EQ(scenario.image_files(), std::vector<std::string>{"SCREEN01.IMG"});
    EXPECT_EQ(ImageCount, 1);
    EXPECT_EQ(scenario.ch(1, 1), 'z');
}

TEST_F(Windows, MonochromeImagesNameTheirSegment) {
    platform::video().colour = false;
    save_screen();
    EXPECT_EQ(platform::read_file(screen_image_path(1), false).substr(1, 2), std::string("\x00\xB0", 2));
}

TEST_F(Windows, CloseWindowWithoutImagesChangesNothing) {
    print_at(3, 3, "bleibt");
    const auto before = platform::video().memory;
    close_window();
    close_all_windows();
    EXPECT_EQ(platform::video().memory, before);
    EXPECT_EQ(ImageCount, 0);
}

TEST_F(Windows, MissingImageIsSkippedAndDamagedImageReported) {
    ImageCount = 2;
    // No file belongs to image 2 here, and the count stays at 2, so the next call tries the same
    // image again.
    restore_screen();
    EXPECT_EQ(ImageCount, 2);
    platform::replace_file(screen_image_path(2), "kurz");
    try {
        restore_screen();
        // Reached only if restore_screen returns normally; without it a damaged image that went
        // unreported would pass.
        FAIL() << "a damaged image must be reported";
    } catch (const platform::FileError& failure) {
        EXPECT_EQ(failure.number, 72);
    }
    EXPECT_EQ(ImageCount, 1);  // the damaged image does not block the stack
}

TEST_F(Windows, PastNinetyNineImagesNothingIsSaved) {
    ImageCount = 99;
    save_screen();
    // The count goes to -1, and the next save raises it to 0, which is why that file is numbered
    // 00.
    EXPECT_EQ(ImageCount, -1);
    EXPECT_TRUE(scenario.image_files().empty());
    save_screen();
    EXPECT_EQ(scenario.image_files(), std::vector<std::string>{"SCREEN00.IMG"});
}

TEST_F(Windows, CloseAllWindowsUnwindsEveryOpenWindow) {
    print_at(2, 2, "unten");
    const auto before = platform::video().memory;
    // The second window overlaps the first, so its image contains part of it; the screen matches
    // only if the first window's image is the last one put back.
    open_window(3, 5, 5, 20);
    open_window(5, 5, 10, 20);
    close_all_windows();
    EXPECT_EQ(platform::video().memory, before);
    EXPECT_TRUE(scenario.image_files().empty());
}

TEST_F(Windows, FrameWithoutImage) {
    set_color(NormalFg, NormalBg);
    clear_screen();
    // The arguments here are top, left, bottom and right, not top, height, left and width as for
    // open_window.
    draw_frame(3, 5, 6, 10);
    EXPECT_EQ(scenario.row(3), "    ┌────┐" + std::string(70, ' '));
    EXPECT_EQ(scenario.row(4), "    │    │" + std::string(70, ' '));
    EXPECT_EQ(scenario.row(6), "    └────┘" + std::string(70, ' '));
    EXPECT_EQ(cursor_col(), 11);
    EXPECT_TRUE(scenario.image_files().empty());
}

}  // namespace
