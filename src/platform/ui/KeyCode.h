#pragma once

// The virtual key codes that identify physical keys independent of the keyboard layout (the codes
// of the ANSI layout); commands test keys by these numbers.

#include <cstdint>

namespace platform::KeyCode {

using Value = std::uint16_t;

inline constexpr Value a = 0, s = 1, d = 2, f = 3, h = 4, g = 5, z = 6, x = 7, c = 8, v = 9, b = 11, q = 12,
                       w = 13, e = 14, r = 15, y = 16, t = 17, o = 31, u = 32, i = 34, p = 35, l = 37, j = 38,
                       k = 40, n = 45, m = 46;
inline constexpr Value digit1 = 18, digit2 = 19, digit3 = 20, digit4 = 21, digit6 = 22, digit5 = 23,
                       equal = 24, digit9 = 25, digit7 = 26, minus = 27, digit8 = 28, digit0 = 29,
                       rightBracket = 30, leftBracket = 33, quote = 39, semicolon = 41, backslash = 42,
                       comma = 43, slash = 44, period = 47, grave = 50;
inline constexpr Value returnKey = 36, tab = 48, space = 49, deleteKey = 51, escape = 53, command = 55,
                       shift = 56, capsLock = 57, option = 58, control = 59, keypadEnter = 76;
inline constexpr Value f1 = 122, f2 = 120, f3 = 99, f4 = 118, f5 = 96, f6 = 97, f7 = 98, f8 = 100, f9 = 101,
                       f10 = 109, f11 = 103, f12 = 111;
inline constexpr Value home = 115, pageUp = 116, forwardDelete = 117, end = 119, pageDown = 121,
                       leftArrow = 123, rightArrow = 124, downArrow = 125, upArrow = 126;

// A key that is none of the above.
inline constexpr Value unknown = 0xFFFF;

} // namespace platform::KeyCode
