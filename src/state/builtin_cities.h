// The program's own city set: 150 cities in alphabetical order, 30 of them
// with a nation and a description.
#pragma once
#include <cstdint>

constexpr int BUILTIN_CITY_COUNT = 150;
constexpr int BUILTIN_NOTE_COUNT = 30;

struct BuiltinCity {
    const char* name;      // code page 437, at most 12 characters
    float latitude;        // degrees.minutes
    float longitude;
    int16_t zone_time;
};

struct BuiltinNote {
    int index;
    const char* nation;
    const char* description;
};

extern const BuiltinCity builtin_cities[BUILTIN_CITY_COUNT];
extern const BuiltinNote builtin_notes[BUILTIN_NOTE_COUNT];
