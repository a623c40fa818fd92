// Indexed PNG files of a rendered picture, written with libpng.
#include <png.h>

#include <cstdio>

#include "frame/platform/vga_render.h"

int vga_write_png(const char* path, const uint8_t* pixels, int width, int height, const int32_t* palette) {
    FILE* f = std::fopen(path, "wb");
    if (!f) return -1;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return -1;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, width, height, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color pal[16];
    for (int i = 0; i < 16; i++) {
        int32_t v = palette[i];
        auto scale = [](int c) { return (png_byte)((c & 63) * 255 / 63); };
        pal[i].red = scale(v);
        pal[i].green = scale(v >> 8);
        pal[i].blue = scale(v >> 16);
    }
    png_set_PLTE(png, info, pal, 16);
    png_write_info(png, info);
    png_set_packing(png);
    for (int y = 0; y < height; y++) png_write_row(png, (png_const_bytep)(pixels + y * width));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return 0;
}
