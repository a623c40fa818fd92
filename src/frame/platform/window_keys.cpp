// The window's keys as PC keys (US layout).
#include "frame/platform/window_keys.h"

#include <cstring>

#include "frame/platform/dos.h"

namespace {

// The window's keys that name a PC key whatever the modifiers.
struct NamedKey {
    SDL_Keycode sym;
    const char* name;
};
// These are matched before any other rule, so they give the same name whatever the modifiers. Both
// Enter keys, both Shifts, both Ctrls and both Alts share one name; translate_key separates the
// right Shift afterwards.
constexpr NamedKey named_keys[] = {
    {SDLK_RETURN, "Enter"}, {SDLK_KP_ENTER, "Enter"}, {SDLK_ESCAPE, "Esc"}, {SDLK_BACKSPACE, "Backspace"},
    {SDLK_TAB, "Tab"},      {SDLK_F1, "F1"},          {SDLK_F2, "F2"},      {SDLK_F3, "F3"},
    {SDLK_F4, "F4"},        {SDLK_F5, "F5"},          {SDLK_F6, "F6"},      {SDLK_F7, "F7"},
    {SDLK_F8, "F8"},        {SDLK_F9, "F9"},          {SDLK_F10, "F10"},    {SDLK_UP, "Up"},
    {SDLK_DOWN, "Down"},    {SDLK_LEFT, "Left"},      {SDLK_RIGHT, "Right"}, {SDLK_HOME, "Home"},
    {SDLK_END, "End"},      {SDLK_PAGEUP, "PgUp"},    {SDLK_PAGEDOWN, "PgDn"}, {SDLK_INSERT, "Ins"},
    {SDLK_DELETE, "Del"},   {SDLK_LSHIFT, "Shift"},   {SDLK_RSHIFT, "Shift"}, {SDLK_LCTRL, "Ctrl"},
    {SDLK_RCTRL, "Ctrl"},   {SDLK_LALT, "Alt"},       {SDLK_RALT, "Alt"},   {SDLK_KP_PLUS, "+"},
    {SDLK_KP_MINUS, "-"},   {SDLK_KP_MULTIPLY, "*"},  {SDLK_KP_DIVIDE, "/"}, {SDLK_SPACE, "Space"},
};

// The numeric keypad: digits with NumLock, else the cursor keys.
bool keypad_key(SDL_Keycode sym, Uint16 mod, KeySpec* k) {
    // Keypad period: "." with NumLock on, "Del" with it off.
    if (sym == SDLK_KP_PERIOD) return key_by_name((mod & KMOD_NUM) ? "." : "Del", k);
    // The range test relies on SDL numbering KP_1..KP_9 and then KP_0 consecutively, so KP_0
    // becomes index 9.
    if (sym < SDLK_KP_1 || sym > SDLK_KP_0) return false;
    // Indexed like the keys, from KP_1 to KP_0. KP_5 (index 4) has no cursor key, so its null
    // entry makes it a digit even without NumLock.
    static const char* const nav[] = {"End", "Down", "PgDn", "Left", nullptr, "Right", "Home", "Up", "PgUp", "Ins"};
    int i = sym - SDLK_KP_1;
    if ((mod & KMOD_NUM) || !nav[i]) {
        // KP_7 gives i = 6 and the digit '1' + 6 = '7'; KP_0 gives i = 9 and the digit '0'.
        char d[2] = {(char)(i == 9 ? '0' : '1' + i), 0};
        key_by_name(d, k);
    } else {
        key_by_name(nav[i], k);
    }
    // Returns true whether or not key_by_name found the name.
    return true;
}

}  // namespace

bool translate_key(const SDL_KeyboardEvent& e, KeySpec* k) {
    SDL_Keycode sym = e.keysym.sym;
    Uint16 mod = e.keysym.mod;
    bool shift = mod & KMOD_SHIFT, ctrl = mod & KMOD_CTRL, alt = mod & KMOD_ALT;
    for (const NamedKey& n : named_keys) {
        if (n.sym != sym) continue;
        key_by_name(n.name, k);
        // key_by_name("Shift") yields the left Shift; a right Shift key is turned into SHIFT_RIGHT
        // with its own make code 0x36.
        if (k->modifier == SHIFT_LEFT && sym == SDLK_RSHIFT) {
            k->modifier = SHIFT_RIGHT;
            k->make = 0x36;
        }
        return true;
    }
    // The keypad is handled here, before the character rules, because NumLock decides between a
    // digit and a cursor key.
    if (sym == SDLK_KP_PERIOD || (sym >= SDLK_KP_1 && sym <= SDLK_KP_0)) return keypad_key(sym, mod, k);
    // a layout without Latin letters (Russian, Greek...): the key's place
    // on a US keyboard names the letter
    if ((sym < 32 || sym > 126) && e.keysym.scancode >= SDL_SCANCODE_A && e.keysym.scancode <= SDL_SCANCODE_Z)
        sym = 'a' + (e.keysym.scancode - SDL_SCANCODE_A);
    // After any remap, keys outside printable ASCII name no PC key.
    if (sym < 32 || sym > 126) return false;
    int c = (int)sym;
    if (c >= 'a' && c <= 'z') {
        // Upper case needs exactly one of Shift and CapsLock; both together give lower case.
        bool upper = shift != (bool)(mod & KMOD_CAPS);
        // Alt is tested before Ctrl, and both name the lower-case letter ("Alt-a", "Ctrl-a")
        // whatever Shift or CapsLock say.
        if (alt) {
            char n[6] = {'A', 'l', 't', '-', (char)c, 0};
            return key_by_name(n, k);
        }
        if (ctrl) {
            char n[7] = {'C', 't', 'r', 'l', '-', (char)c, 0};
            return key_by_name(n, k);
        }
        // 32 is the ASCII gap between 'a' and 'A'.
        if (upper) c -= 32;
    } else if (shift) {
        // The two strings pair up by position: Shift+'1' gives '!' and Shift+'/' gives '?'. Here c
        // is at least 32, so strchr cannot match the terminator.
        static const char from[] = "1234567890-=[]\\;',./`";
        static const char to[] = "!@#$%^&*()_+{}|:\"<>?~";
        const char* p = std::strchr(from, c);
        if (p) c = to[p - from];
    }
    // Any other printable character names itself, for example 'A' or '!'.
    char n[2] = {(char)c, 0};
    return key_by_name(n, k);
}

// True for keys that only change other keys, including the lock keys and the logo keys.
bool is_modifier(SDL_Keycode sym) {
    switch (sym) {
    case SDLK_LSHIFT: case SDLK_RSHIFT: case SDLK_LCTRL: case SDLK_RCTRL: case SDLK_LALT: case SDLK_RALT:
    case SDLK_LGUI: case SDLK_RGUI: case SDLK_NUMLOCKCLEAR: case SDLK_CAPSLOCK: case SDLK_MODE:
        return true;
    default:
        return false;
    }
}
