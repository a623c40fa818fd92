// Indexed PNG files of a rendered picture, written with libpng, and the
// screenshots made of the screen.
#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <vector>

#include "frame/platform/files.h"
#include "frame/platform/vga.h"
#include "frame/platform/vga_render.h"

namespace {

// libpng writes into memory; the file then gets the bytes in checked writes.
void append_bytes(png_structp png, png_bytep data, png_size_t size) {
    // The io pointer is the vector passed to png_set_write_fn below.
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

void no_flush(png_structp) {}

bool encode_png(std::vector<uint8_t>& out, const uint8_t* pixels, int width, int height, const int32_t* palette) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by a longjmp back to this setjmp. The structs are then destroyed and
    // false is returned; png_destroy_write_struct accepts null pointers.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, append_bytes, no_flush);
    // A palette image at bit depth 4, which holds exactly the 16 entries.
    png_set_IHDR(png, info, width, height, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color pal[16];
    for (int i = 0; i < 16; i++) {
        int32_t v = palette[i];
        // Stretches a 6-bit component to 8 bits: 63 becomes 255, 42 becomes 170 and 21 becomes 85.
        auto scale = [](int c) { return (png_byte)((c & 63) * 255 / 63); };
        // Palette values are laid out 0x00BBGGRR, so red is the low byte and blue sits 16 bits up.
        pal[i].red = scale(v);
        pal[i].green = scale(v >> 8);
        pal[i].blue = scale(v >> 16);
    }
    png_set_PLTE(png, info, pal, 16);
    png_write_info(png, info);
    // The rows hold one index per byte. Packing makes libpng join them two to a byte, as the 4-bit
    // depth requires.
    png_set_packing(png);
    for (int y = 0; y < height; y++) png_write_row(png, (png_const_bytep)(pixels + y * width));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The bytes to fd, synced and closed; on any failure the file at path is
// removed. errno says why.
bool finish_file(int fd, const char* path, const std::vector<uint8_t>& bytes) {
    bool ok = write_all(fd, bytes.data(), bytes.size()) && fsync(fd) == 0;
    // errno is saved before close and unlink, because they may change it. If the write succeeded
    // but close fails, the close error is the one reported.
    int error = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        // Leaves no partial file behind.
        unlink(path);
        errno = error;
    }
    return ok;
}

}  // namespace

int vga_write_png(const char* path, const uint8_t* pixels, int width, int height, const int32_t* palette) {
    std::vector<uint8_t> bytes;
    if (!encode_png(bytes, pixels, width, height, palette)) {
        // The encoder sets no errno, so any encoding failure is reported as ENOMEM.
        errno = ENOMEM;
        return -1;
    }
    int fd = open_plain(path, O_WRONLY | O_CREAT | O_TRUNC);
    if (fd < 0) return -1;
    return finish_file(fd, path, bytes) ? 0 : -1;
}

int vga_save_screenshot(const char* stem, char* written, size_t written_size) {
    static uint8_t picture[VGA_WIDTH * VGA_HEIGHT];
    // Renders with the blink phase on and no cursor. h is 480 in graphics and 400 in text mode,
    // and only those rows are encoded.
    int h = vga_render_visible(picture, true, false);
    std::vector<uint8_t> bytes;
    if (!encode_png(bytes, picture, VGA_WIDTH, h, vga_palette())) {
        std::fprintf(stderr, "shortway: cannot make the screenshot\n");
        return -1;
    }
    char name[80];
    int fd = create_screenshot_file(stem, name, sizeof name);
    // EEXIST means no free numbered name was found. Any other failure to create the file falls
    // through to the last message, which gives errno's reason.
    if (fd < 0 && errno == EEXIST) {
        std::fprintf(stderr, "shortway: no free name for a screenshot %s\n", name);
        return -1;
    }
    if (fd >= 0 && finish_file(fd, name, bytes)) {
        std::fprintf(stderr, "shortway: screenshot written to %s\n", name);
        // snprintf cuts the name to written_size, terminator included.
        if (written) std::snprintf(written, written_size, "%s", name);
        return 0;
    }
    std::fprintf(stderr, "shortway: cannot write the screenshot %s (%s); no file kept\n", name, file_problem(errno));
    return -1;
}

int Frame::save_screenshot(char* written, size_t written_size) const {
    return vga_save_screenshot(nullptr, written, written_size);
}
