// Text fields that keep the program alive on every platform.
#pragma once

namespace weidefehde {

// Gives every line edit of the program a fixed left-to-right direction when
// it first takes the keyboard. An empty field of automatic direction asks the
// platform's input method where its cursor goes, and Qt 6.4's Wayland text
// input, on a compositor without a seat, answers with a null device and ends
// the program. Idempotent; call once the application exists.
void EingabefelderSichern();

} // namespace weidefehde
