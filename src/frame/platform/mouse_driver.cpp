// The mouse driver: position in pixels from mickeys, buttons, ranges, the
// show/hide counter.
#include <algorithm>

#include "frame/platform/devices.h"
#include "frame/platform/dos.h"
#include "frame/platform/host.h"

namespace {

// The position is kept in doubles so that fractional mickey motion adds up; it is truncated to
// whole pixels whenever it is read.
struct MouseDriver {
    bool present = true;
    // The pointer shows only at 0, and each hide lowers the counter below that.
    int counter = -1;   // 0 = shown
    double x = 320, y = 240;
    int buttons = 0;
    int unseen_presses = 0;   // pressed since the buttons were last read
    int min_x = 0, max_x = 639, min_y = 0, max_y = 479;
    // Mickeys per 8 pixels on each axis.
    int mickeys_x = 8, mickeys_y = 16;
    // Per button (0 left, 1 right): the releases since the count was last asked for, and where the
    // last release happened.
    int releases[2] = {0, 0};
    int release_x[2] = {0, 0}, release_y[2] = {0, 0};
};

MouseDriver mouse;

void clamp_position() {
    mouse.x = std::clamp(mouse.x, (double)mouse.min_x, (double)mouse.max_x);
    mouse.y = std::clamp(mouse.y, (double)mouse.min_y, (double)mouse.max_y);
}

}  // namespace

void mouse_power_on() {
    // A power-on keeps the host's setting of whether a driver is installed.
    bool present = mouse.present;
    mouse = MouseDriver{};
    mouse.present = present;
}

void mouse_host_set_present(bool present) { mouse.present = present; }
bool mouse_driver_present() { return mouse.present; }

void mouse_host_motion(double mx, double my) {
    // Example: with the default 16 mickeys per 8 pixels vertically, 4 mickeys move y by 2 pixels.
    mouse.x += mx * 8.0 / mouse.mickeys_x;
    mouse.y += my * 8.0 / mouse.mickeys_y;
    clamp_position();
}

void mouse_host_move_to(int x, int y) {
    mouse.x = x;
    mouse.y = y;
    clamp_position();
}

void mouse_host_buttons(int buttons) {
    // a press released before the program looked is still reported once
    mouse.unseen_presses |= buttons & ~mouse.buttons & 3;
    // Only the two low button bits count, and a release is recorded at the current position
    // truncated to pixels.
    for (int b = 0; b < 2; b++) {
        if ((mouse.buttons >> b & 1) && !(buttons >> b & 1)) {
            mouse.releases[b]++;
            mouse.release_x[b] = (int)mouse.x;
            mouse.release_y[b] = (int)mouse.y;
        }
    }
    mouse.buttons = buttons & 3;
}

bool mouse_host_pointer(int* x, int* y) {
    *x = (int)mouse.x;
    *y = (int)mouse.y;
    // The pointer is drawn only when a driver is present and the counter is not below 0.
    return mouse.present && mouse.counter >= 0;
}

void mouse_driver(int regs[4]) {
    // reading the position or the buttons looks for input; the rest only
    // sets the driver up or shows and hides the pointer
    if (regs[0] == 0x03 || regs[0] == 0x06) host_idle();
    else host_poll();
    // Without a driver, no function changes state and the registers come back as they went in.
    if (!mouse.present) {
        if (regs[0] == 0) regs[0] = 0;
        return;
    }
    switch (regs[0]) {
    // A reset restores the defaults but keeps presence and the held buttons, and puts -1 and 2 in
    // the first two registers.
    case 0x00: {
        bool present = mouse.present;
        int buttons = mouse.buttons;
        mouse = MouseDriver{};
        mouse.present = present;
        mouse.buttons = buttons;   // a reset forgets presses nobody has seen
        regs[0] = -1;
        regs[1] = 2;
        break;
    }
    case 0x01:
        // A show never raises the counter above 0, while every hide lowers it, so two hides need
        // two shows.
        if (mouse.counter < 0) mouse.counter++;
        break;
    case 0x02:
        mouse.counter--;
        break;
    case 0x03:
        // Reports the held buttons plus any presses not yet seen, and this read clears those
        // presses.
        regs[1] = mouse.buttons | mouse.unseen_presses;
        mouse.unseen_presses = 0;
        regs[2] = (int)mouse.x;
        regs[3] = (int)mouse.y;
        break;
    case 0x04:
        mouse.x = regs[2];
        mouse.y = regs[3];
        clamp_position();
        break;
    case 0x06: {
        // Any button number but 1 asks about button 0. The release count resets once read, and
        // unseen presses are cleared here too, shared with function 3.
        int b = regs[1] == 1 ? 1 : 0;
        regs[0] = mouse.buttons | mouse.unseen_presses;
        mouse.unseen_presses = 0;
        regs[1] = mouse.releases[b];
        regs[2] = mouse.release_x[b];
        regs[3] = mouse.release_y[b];
        mouse.releases[b] = 0;
        break;
    }
    case 0x07:
        // The ends may come in either order, and the pointer is pulled inside the new range.
        mouse.min_x = std::min(regs[2], regs[3]);
        mouse.max_x = std::max(regs[2], regs[3]);
        clamp_position();
        break;
    case 0x08:
        mouse.min_y = std::min(regs[2], regs[3]);
        mouse.max_y = std::max(regs[2], regs[3]);
        clamp_position();
        break;
    case 0x0F:
        // Each value is at least 1, since motion divides by these.
        mouse.mickeys_x = std::max(1, regs[2]);
        mouse.mickeys_y = std::max(1, regs[3]);
        break;
    default:
        break;
    }
}

int mouse_reset() {
    int r[4] = {0, 0, 0, 0};
    mouse_driver(r);
    // The result follows presence, not the registers.
    return mouse.present ? -1 : 0;
}

void mouse_show() {
    int r[4] = {1, 0, 0, 0};
    mouse_driver(r);
}

void mouse_hide() {
    int r[4] = {2, 0, 0, 0};
    mouse_driver(r);
}

int mouse_state(int* x, int* y) {
    int r[4] = {3, 0, 0, 0};
    mouse_driver(r);
    if (x) *x = r[2];
    if (y) *y = r[3];
    return r[1];
}

void mouse_position(int* x, int* y) {
    host_idle();
    // Reads the position without going through the driver, so unseen presses stay pending; without
    // a driver the result is 0, 0.
    bool known = mouse.present;
    if (x) *x = known ? (int)mouse.x : 0;
    if (y) *y = known ? (int)mouse.y : 0;
}

void mouse_set_position(int x, int y) {
    int r[4] = {4, 0, x, y};
    mouse_driver(r);
}

int mouse_button_release(int button) {
    int r[4] = {6, button, 0, 0};
    mouse_driver(r);
    // After function 6 the first register holds the button state, not the release count.
    return r[0];
}

void mouse_set_hrange(int min_x, int max_x) {
    int r[4] = {7, 0, min_x, max_x};
    mouse_driver(r);
}

void mouse_set_vrange(int min_y, int max_y) {
    int r[4] = {8, 0, min_y, max_y};
    mouse_driver(r);
}

void mouse_set_mickeys(int horizontal, int vertical) {
    int r[4] = {0x0F, 0, horizontal, vertical};
    mouse_driver(r);
}

int mouse_cursor_counter() { return mouse.counter; }
