#pragma once

// The one keyboard interface. The terminal back end reads a real terminal;
// the scripted keyboard replays keys for tests. Both show the screen's
// current state before they wait, so a screen is presented exactly when the
// program waits for the user.

#include <optional>

#include "platform/keys.h"

namespace platform {

class Keyboard {
 public:
  virtual ~Keyboard() = default;

  // Presents the screen and waits for one key.
  virtual Key Wait() = 0;
  // Presents the screen and waits until a key is available, leaving it
  // pending for the next Poll or Wait.
  virtual void WaitPending() = 0;
  // The next key if one is already pending; nullopt at once otherwise.
  virtual std::optional<Key> Poll() = 0;
  // Presents the screen at once and takes in what has been typed (keeping
  // the keys), so long work shows its progress and Ctrl+C still ends it.
  virtual void Show() {}
  // A short beep.
  virtual void Beep() = 0;
  // Caps Lock cannot be switched from a terminal, so the terminal keyboard
  // does nothing here; the scripted keyboard counts the calls.
  virtual void CapsLockOff() {}

  // Reads and drops one pending key, if there is one.
  void DiscardPending() { (void)Poll(); }
};

}  // namespace platform
