/*
 * Writes formatted report text with every LF preceded by CR. Output longer than 511 characters is
 * cut off, and -1 is returned at the first byte that fails to write.
 */
#include "reports/report_text.h"

#include <cstdarg>

static int put_text(std::FILE* f, const char* text, int length) {
    for (int i = 0; i < length; i++) {
        if (text[i] == '\n' && std::fputc('\r', f) == EOF) return -1;
        if (std::fputc((unsigned char)text[i], f) == EOF) return -1;
    }
    return 0;
}

int report_printf(std::FILE* f, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n < 0) return -1;
    // vsnprintf returns the full length, so n is held to the 511 characters actually in text.
    if (n >= (int)sizeof text) n = (int)sizeof text - 1;
    return put_text(f, text, n);
}

int report_repeat(std::FILE* f, char c, int count) {
    // Each character passes through put_text, so a repeated '\n' also gets its CR.
    for (int i = 0; i < count; i++)
        if (put_text(f, &c, 1) < 0) return -1;
    return 0;
}
