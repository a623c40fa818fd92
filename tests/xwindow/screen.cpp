/*
 * Reads pictures for the window tests: reference PNGs from the headless runner become 640x480 RGB
 * images, window regions are scored by how many pixels match the reference at the same place, and
 * the program's pointer shape, rendered once, is searched for in a window picture. It also saves
 * images as PNG, runs the program headless on a script and bounds the non-black part of an image.
 */
#include "xwindow/screen.h"

#include <png.h>

#include <cstdlib>
#include <cstring>

#include "frame/platform/vga_render.h"
#include "xwindow/xsession.h"

namespace xw {

bool Reference::load(const std::string& path) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
    img.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> data(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, data.data(), 0, nullptr)) return false;
    // Only 640x480 and 640x400 pictures load; a 400-row one is placed 40 rows down on black, so
    // both are read in 480-row coordinates.
    if (img.width != 640 || (img.height != 480 && img.height != 400)) return false;
    int top = img.height == 400 ? 40 : 0;
    rgb.w = 640;
    rgb.h = 480;
    rgb.px.assign(640 * 480, 0);
    for (unsigned y = 0; y < img.height; y++)
        for (unsigned x = 0; x < 640; x++) {
            const uint8_t* p = &data[(y * 640 + x) * 3];
            // Pixels are packed as 0xRRGGBB, the form save_png unpacks.
            rgb.px[(y + top) * 640 + x] = (uint32_t)p[0] << 16 | p[1] << 8 | p[2];
        }
    return true;
}

bool save_png(const Image& img, const std::string& path) {
    if (img.px.empty()) return false;
    std::vector<uint8_t> data((size_t)img.w * img.h * 3);
    for (size_t i = 0; i < img.px.size(); i++) {
        data[i * 3] = (uint8_t)(img.px[i] >> 16);
        data[i * 3 + 1] = (uint8_t)(img.px[i] >> 8);
        data[i * 3 + 2] = (uint8_t)img.px[i];
    }
    png_image out;
    std::memset(&out, 0, sizeof out);
    out.version = PNG_IMAGE_VERSION;
    out.width = img.w;
    out.height = img.h;
    out.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&out, path.c_str(), 0, data.data(), 0, nullptr) != 0;
}

std::string run_script(const std::string& program, const std::string& script, const std::string& dir) {
    Child c;
    std::vector<std::string> env = {"SHORTWAY_SCRIPT=" + script, "DISPLAY", "WAYLAND_DISPLAY"};
    if (!c.start({program}, env, dir, dir + "/script.log", 120)) return "cannot start " + program;
    // The run gets up to 120 s to end; a negative status means it did not.
    int status = c.wait_exit(120);
    if (status < 0) return "the headless run did not end";
    // the end of a script is a Ctrl-C: status 0 or 1
    if (status > 1) return "the headless run ended with status " + std::to_string(status) + " (" + dir + "/script.log)";
    return "";
}

// x and y place the region in the reference. Example: an 18x10 region with 171 equal pixels scores
// 0.95; an empty region scores 0.
double likeness(const Image& region, int x, int y, const Reference& ref) {
    if (region.px.empty()) return 0;
    long same = 0;
    for (int r = 0; r < region.h; r++)
        for (int c = 0; c < region.w; c++)
            if (region.at(c, r) == ref.rgb.at(x + c, y + r)) same++;
    return (double)same / ((double)region.w * region.h);
}

namespace {

struct Arrow {
    std::vector<std::pair<int, int>> body, outline;
    // The pointer is drawn at 0,0 on a buffer of 255, and its value-15 pixels become the body and
    // its value-0 pixels the outline; untouched pixels join neither.
    Arrow() {
        std::vector<uint8_t> pic(640 * 480, 255);
        vga_render_pointer(pic.data(), 480, 0, 0);
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++) {
                uint8_t v = pic[y * 640 + x];
                if (v == 15) body.push_back({x, y});
                else if (v == 0) outline.push_back({x, y});
            }
    }
};

const Arrow& arrow() {
    static const Arrow a;
    return a;
}

bool arrow_at(const Image& pic, int x, int y) {
    const Arrow& a = arrow();
    // The two colours come from the first body and outline pixels, so any two distinct colours
    // match, while a flat area, where they agree, never does.
    uint32_t body = pic.at(x + a.body[0].first, y + a.body[0].second);
    uint32_t outline = pic.at(x + a.outline[0].first, y + a.outline[0].second);
    if (body == outline) return false;
    for (auto [dx, dy] : a.outline)
        if (pic.at(x + dx, y + dy) != outline) return false;
    for (auto [dx, dy] : a.body)
        if (pic.at(x + dx, y + dy) != body) return false;
    return true;
}

}  // namespace

bool find_pointer(const Image& pic, int* px, int* py) {
    const Arrow& a = arrow();
    // The scan extent comes from the outline offsets, and positions are tried row by row from the
    // top, so the topmost, then leftmost, match is returned.
    int aw = 0, ah = 0;
    for (auto [dx, dy] : a.outline) {
        aw = std::max(aw, dx + 1);
        ah = std::max(ah, dy + 1);
    }
    for (int y = 0; y + ah <= pic.h; y++)
        for (int x = 0; x + aw <= pic.w; x++)
            if (arrow_at(pic, x, y)) {
                *px = x;
                *py = y;
                return true;
            }
    return false;
}

Box lit_box(const Image& img) {
    // With no non-zero pixel the box keeps these starting values; otherwise its corners are
    // inclusive pixel coordinates.
    Box b{img.w, img.h, -1, -1};
    for (int y = 0; y < img.h; y++)
        for (int x = 0; x < img.w; x++)
            if (img.at(x, y) != 0) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
            }
    return b;
}

}  // namespace xw
