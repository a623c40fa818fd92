// The key-label overlay: small tags showing the key of each screen element.
#pragma once

enum { KEY_LABELS_FROM_KEY = 0, KEY_LABELS_FROM_ICON = 1 };

// Set while the overlay is up; the clock read-out does not refresh then.
int key_labels_shown();

// From the F10 key (form 0) the overlay stays while the key is held; from
// the F10 icon (form 1) until a key or a mouse button.
void key_label_overlay(int form);
