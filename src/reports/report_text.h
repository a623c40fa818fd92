// Writing report files as DOS text: every line feed goes out as CR LF.
#pragma once
#include <cstdio>

// printf into f, each "\n" written as "\r\n". Returns 0, or -1 on a write error.
int report_printf(std::FILE* f, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;
// count copies of one character.
int report_repeat(std::FILE* f, char c, int count);
