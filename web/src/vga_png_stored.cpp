// Indexed PNG files of a rendered picture for the page, where libpng is not
// at hand: the same chunks libpng writes, the image data stored uncompressed.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "frame/platform/files.h"
#include "frame/platform/vga.h"
#include "frame/platform/vga_render.h"

namespace {

// Standard CRC-32 (the reflected polynomial PNG uses), with its table built on the first call;
// table[0] stays 0 but table[1] does not, so it marks the table as filled. Passing an earlier
// result as crc continues that checksum over more bytes.
uint32_t crc32_of(const uint8_t* p, size_t n, uint32_t crc = 0) {
    static uint32_t table[256];
    if (!table[1]) {
        for (uint32_t i = 0; i < 256; i++) {
            uint32_t c = i;
            for (int k = 0; k < 8; k++) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
    }
    crc = ~crc;
    for (size_t i = 0; i < n; i++) crc = table[(crc ^ p[i]) & 255] ^ (crc >> 8);
    return ~crc;
}

// Big-endian, the byte order of PNG lengths and CRCs and of the zlib Adler-32.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back((uint8_t)(v >> s));
}

// The length counts only the data; the CRC covers the four type bytes and the data, which is why
// it starts at `at`.
void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    put32(out, (uint32_t)data.size());
    size_t at = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32_of(out.data() + at, out.size() - at));
}

// A zlib stream of stored blocks.
std::vector<uint8_t> zlib_stored(const std::vector<uint8_t>& raw) {
    // 0x7801 is a valid zlib header: a multiple of 31, with deflate and a 32K window.
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t at = 0;
    // Stored blocks hold at most 65535 bytes each: 70000 raw bytes become a block of 65535 and a
    // final one of 4465. The do-while gives empty input one final empty block.
    do {
        size_t n = std::min<size_t>(raw.size() - at, 65535);
        bool last = at + n == raw.size();
        // BFINAL in bit 0, BTYPE 00 (stored), then LEN and its ones' complement NLEN, both
        // little-endian.
        z.push_back(last ? 1 : 0);
        z.push_back((uint8_t)n);
        z.push_back((uint8_t)(n >> 8));
        z.push_back((uint8_t)~n);
        z.push_back((uint8_t)(~n >> 8));
        z.insert(z.end(), raw.begin() + at, raw.begin() + at + n);
        at += n;
    } while (at < raw.size());
    // Adler-32 of the uncompressed bytes; reducing mod 65521 at each byte keeps a and b from
    // overflowing.
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, b << 16 | a);
    return z;
}

}  // namespace

int vga_write_png(const char* path, const uint8_t* pixels, int width, int height, const int32_t* palette) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    put32(ihdr, (uint32_t)width);
    put32(ihdr, (uint32_t)height);
    // Bit depth 4, colour type 3 (palette); compression, filter and interlace all 0.
    ihdr.insert(ihdr.end(), {4, 3, 0, 0, 0});   // 4 bits, palette, no interlace
    chunk(png, "IHDR", ihdr);
    std::vector<uint8_t> plte;
    for (int i = 0; i < 16; i++) {
        int32_t v = palette[i];
        // Each 6-bit level is scaled to 0–255 in R, G, B order, e.g. 63 to 255 and 32 to 129.
        for (int s : {0, 8, 16}) plte.push_back((uint8_t)((v >> s & 63) * 255 / 63));
    }
    chunk(png, "PLTE", plte);
    std::vector<uint8_t> raw;
    raw.reserve((size_t)height * (width / 2 + 2));
    for (int y = 0; y < height; y++) {
        raw.push_back(0);   // no filter
        const uint8_t* row = pixels + (size_t)y * width;
        // Two pixels a byte, the left one in the high nibble; an odd width pads the last low
        // nibble with 0.
        for (int x = 0; x < width; x += 2)
            raw.push_back((uint8_t)((row[x] & 15) << 4 | (x + 1 < width ? row[x + 1] & 15 : 0)));
    }
    chunk(png, "IDAT", zlib_stored(raw));
    chunk(png, "IEND", {});

    // Written beside path and renamed over it, so path never holds a partial file.
    std::string temp = std::string(path) + ".tmp";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return -1;
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    if (std::fclose(f) != 0) ok = false;
    if (!ok || std::rename(temp.c_str(), path) != 0) {
        std::remove(temp.c_str());
        return -1;
    }
    return 0;
}

// The page's screenshot key: a new file, never over another (see
// create_screenshot_file).
int vga_save_screenshot(const char* stem, char* written, size_t written_size) {
    static uint8_t picture[VGA_WIDTH * VGA_HEIGHT];
    int h = vga_render_visible(picture, true, false);
    char name[80];
    int fd = create_screenshot_file(stem, name, sizeof name);
    if (fd < 0 && errno == EEXIST) {
        std::fprintf(stderr, "shortway: no free name for a screenshot %s\n", name);
        return -1;
    }
    // The reserved file is closed and then replaced by the PNG; on failure it is unlinked, so no
    // empty file stays.
    if (fd >= 0 && close(fd) == 0 && vga_write_png(name, picture, VGA_WIDTH, h, vga_palette()) == 0) {
        std::fprintf(stderr, "shortway: screenshot written to %s\n", name);
        if (written) std::snprintf(written, written_size, "%s", name);
        return 0;
    }
    std::fprintf(stderr, "shortway: cannot write the screenshot %s (%s); no file kept\n", name, std::strerror(errno));
    if (fd >= 0) unlink(name);
    return -1;
}
