#pragma once

// The position wrap rule of the menus, selectors and lists: after a move the
// position p of a list of n entries becomes p - n when p >= n, and then
// p + n when p <= 0. Moves of one wrap from the last entry to the first and
// back; larger moves give the selectors' column switches.

namespace shell {

constexpr int WrapPosition(int p, int n) {
  if (p >= n) {
    p -= n;
  }
  if (p <= 0) {
    p += n;
  }
  return p;
}

}  // namespace shell
