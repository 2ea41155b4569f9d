#pragma once

// The position wrap rule of the menus, selectors and lists: after a move the
// position p of a list of n entries becomes p - n when p >= n, and then
// p + n when p <= 0. Moves of one wrap from the last entry to the first and
// back; larger moves give the selectors' column switches. The result is
// always a position of the list (1..n) when the list has entries.

#include "platform/keys.h"

namespace shell {

constexpr int WrapPosition(int p, int n) {
  if (p >= n) {
    p -= n;
  }
  if (p <= 0) {
    p += n;
  }
  // A move longer than the list (a page jump on a short team list) is still
  // outside it after the two steps; it is folded in, so a position never
  // names an entry that does not exist.
  if (n > 0 && (p < 1 || p > n)) {
    p = ((p - 1) % n + n) % n + 1;
  }
  return p;
}

// The move of the Up and Down keys in a list of n entries: Up (72) goes one
// back and Down (80) one on, with the wrap rule; any other code leaves p.
constexpr int StepUpDown(int code, int p, int n) {
  if (code == platform::keys::kUp) {
    return WrapPosition(p - 1, n);
  }
  if (code == platform::keys::kDown) {
    return WrapPosition(p + 1, n);
  }
  return p;
}

}  // namespace shell
