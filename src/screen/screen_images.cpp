/*
 * Keeps copies of video memory as numbered files that work as a stack. save_screen raises
 * ImageCount and writes the file of that number; restore_screen copies the newest file back into
 * video memory, deletes it and lowers the count. Both share ImageCount as the stack pointer, so
 * the last screen saved is the first restored.
 */
#include "screen/screen_images.h"

#include <cstdio>

#include "platform/files.h"
#include "platform/platform.h"

int ImageCount = 0;

namespace {

// File layout: a mark byte, the segment, the offset and the length of the
// data as little-endian words, the 8000 bytes of video memory, an
// end-of-file byte.
constexpr unsigned char kMark = 0xFD, kEndOfFile = 0x1A;
constexpr int kHeaderBytes = 7;
constexpr int kFileBytes = kHeaderBytes + platform::kVideoBytes + 1;  // 8008

// Low byte first: 0xB800 goes out as 00 B8.
void put_word(std::string& out, unsigned value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

}  // namespace

std::string screen_image_path(int number) {
    char name[24];
    std::snprintf(name, sizeof name, "\\SCREEN%02d.IMG", number);
    return name;
}

void save_screen() {
    if (++ImageCount > 99) {
        ImageCount = -1;  // past the last number: nothing more is saved
        return;
    }
    const auto& video = platform::video();
    std::string image;
    image.reserve(kFileBytes);
    image += static_cast<char>(kMark);
    put_word(image, video.colour ? 0xB800 : 0xB000);
    put_word(image, 0);
    put_word(image, platform::kVideoBytes);
    image.append(reinterpret_cast<const char*>(video.memory.data()), video.memory.size());
    image += static_cast<char>(kEndOfFile);
    platform::replace_file(screen_image_path(ImageCount), image);
}

void restore_screen() {
    // With nothing saved this is a no-op, so surplus closes do no harm.
    if (ImageCount <= 0) return;
    const std::string path = screen_image_path(ImageCount);
    if (!platform::file_exists(path)) return;
    const std::string image = platform::read_file(path, false);
    // File and count go before the check: a damaged image is reported once, and the next call
    // reaches the older one.
    platform::delete_file(path);
    --ImageCount;
    // The size is tested first, so image[0] is never read from an empty file.
    if (image.size() != kFileBytes || static_cast<unsigned char>(image[0]) != kMark)
        throw platform::FileError{platform::error::kMediaError, "screen image " + path + " is damaged"};
    auto& memory = platform::video().memory;
    std::copy(image.begin() + kHeaderBytes, image.begin() + kHeaderBytes + platform::kVideoBytes, memory.begin());
}
