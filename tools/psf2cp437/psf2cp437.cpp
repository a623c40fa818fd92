// Converts an 8x16 PSF console font with a Unicode table into the 256
// code-page-437 glyphs used by the VGA-style text cells.
// Usage: psf2cp437 FONT.psf[.gz] OUT.cpp
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

static const uint16_t cp437_unicode[256] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077, 0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Second choices for code points some fonts file under a look-alike.
static uint32_t alternative(uint32_t u) {
    switch (u) {
    case 0x00DF: return 0x03B2;
    case 0x00B5: return 0x03BC;
    case 0x03A9: return 0x2126;
    case 0x03B5: return 0x2208;
    case 0x03C6: return 0x0278;
    case 0x00A0: return 0x0020;
    case 0x2219: return 0x00B7;
    default: return 0;
    }
}

static uint32_t utf8_next(const std::vector<uint8_t>& d, size_t& i) {
    uint8_t c = d[i++];
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
    uint32_t u = c & (0x3F >> extra);
    while (extra-- > 0 && i < d.size()) u = u << 6 | (d[i++] & 0x3F);
    return u;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: psf2cp437 FONT OUT.cpp\n");
        return 2;
    }
    gzFile in = gzopen(argv[1], "rb");
    if (!in) {
        std::fprintf(stderr, "psf2cp437: cannot open %s\n", argv[1]);
        return 1;
    }
    std::vector<uint8_t> d;
    uint8_t buf[65536];
    int n;
    while ((n = gzread(in, buf, sizeof buf)) > 0) d.insert(d.end(), buf, buf + n);
    gzclose(in);

    size_t glyph_start = 0, glyph_count = 0, glyph_bytes = 0, height = 0, width = 8, table = 0;
    bool psf2 = false, has_table = false;
    auto u32 = [&](size_t o) { return (uint32_t)d[o] | d[o + 1] << 8 | d[o + 2] << 16 | (uint32_t)d[o + 3] << 24; };
    if (d.size() > 32 && d[0] == 0x72 && d[1] == 0xB5 && d[2] == 0x4A && d[3] == 0x86) {
        psf2 = true;
        glyph_start = u32(8);
        has_table = u32(12) & 1;
        glyph_count = u32(16);
        glyph_bytes = u32(20);
        height = u32(24);
        width = u32(28);
    } else if (d.size() > 4 && d[0] == 0x36 && d[1] == 0x04) {
        glyph_start = 4;
        glyph_count = (d[2] & 1) ? 512 : 256;
        has_table = d[2] & 2;
        glyph_bytes = d[3];
        height = d[3];
    } else {
        std::fprintf(stderr, "psf2cp437: %s is not a PSF font\n", argv[1]);
        return 1;
    }
    if (width != 8 || height != 16 || glyph_bytes != 16 || !has_table) {
        std::fprintf(stderr, "psf2cp437: need an 8x16 font with a Unicode table\n");
        return 1;
    }
    table = glyph_start + glyph_count * glyph_bytes;
    if (table > d.size()) {
        std::fprintf(stderr, "psf2cp437: truncated font\n");
        return 1;
    }

    std::map<uint32_t, size_t> glyph_of;
    size_t i = table, g = 0;
    while (i < d.size() && g < glyph_count) {
        if (psf2) {
            bool in_seq = false;
            while (i < d.size() && d[i] != 0xFF) {
                if (d[i] == 0xFE) { in_seq = true; i++; continue; }
                uint32_t u = utf8_next(d, i);
                if (!in_seq && !glyph_of.count(u)) glyph_of[u] = g;
            }
            i++;
        } else {
            bool in_seq = false;
            while (i + 1 < d.size()) {
                uint32_t u = d[i] | d[i + 1] << 8;
                i += 2;
                if (u == 0xFFFF) break;
                if (u == 0xFFFE) { in_seq = true; continue; }
                if (!in_seq && !glyph_of.count(u)) glyph_of[u] = g;
            }
        }
        g++;
    }

    FILE* out = std::fopen(argv[2], "w");
    if (!out) {
        std::fprintf(stderr, "psf2cp437: cannot write %s\n", argv[2]);
        return 1;
    }
    std::fprintf(out, "// Generated by psf2cp437 from %s. Do not edit.\n#include <cstdint>\n", argv[1]);
    std::fprintf(out, "extern const uint8_t cp437_font[256][16] = {\n");
    int missing = 0;
    for (int c = 0; c < 256; c++) {
        uint32_t u = cp437_unicode[c];
        auto it = glyph_of.find(u);
        if (it == glyph_of.end() && alternative(u)) it = glyph_of.find(alternative(u));
        std::fprintf(out, "    {");
        for (int r = 0; r < 16; r++) {
            unsigned v = 0;
            if (c != 0 && it != glyph_of.end()) v = d[glyph_start + it->second * glyph_bytes + r];
            std::fprintf(out, "0x%02X%s", v, r < 15 ? "," : "");
        }
        std::fprintf(out, "},\n");
        if (c != 0 && c != 0x20 && c != 0xFF && it == glyph_of.end()) {
            std::fprintf(stderr, "psf2cp437: no glyph for code %02X (U+%04X)\n", c, u);
            missing++;
        }
    }
    std::fprintf(out, "};\n");
    std::fprintf(out, "extern const uint16_t cp437_unicode[256] = {");
    for (int c = 0; c < 256; c++) std::fprintf(out, "%s0x%04X,", c % 16 ? " " : "\n    ", cp437_unicode[c]);
    std::fprintf(out, "\n};\n");
    std::fclose(out);
    return missing ? 1 : 0;
}
