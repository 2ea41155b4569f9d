#pragma once

// A keyboard that replays a script of keys, for tests and fuzzing. Each time
// the program waits, the screen as it stands is kept as a snapshot; when the
// script runs out, Wait throws ScriptEnded so that the feature under test
// unwinds back to the caller.

#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <vector>

#include "platform/keyboard.h"
#include "platform/screen.h"

namespace platform {

struct ScriptEnded : std::runtime_error {
  ScriptEnded() : std::runtime_error("the key script has run out") {}
};

class ScriptedKeyboard : public Keyboard {
 public:
  explicit ScriptedKeyboard(const Screen& screen) : screen_(screen) {}

  // Appends keys to the script.
  void Add(const Key& key) { script_.push_back(key); }
  void Add(std::initializer_list<Key> keys);
  // Appends each character of `text` as an ordinary key.
  void Type(std::string_view text);

  Key Wait() override;
  void WaitPending() override;
  std::optional<Key> Poll() override;
  void Beep() override { ++beeps_; }
  // Long work showing its progress: counted, and the screen kept as shown.
  void Show() override {
    ++shows_;
    last_shown_ = screen_;
  }
  void CapsLockOff() override { ++caps_lock_off_; }

  // The screen at each wait, oldest first.
  const std::vector<Screen>& Snapshots() const { return snapshots_; }
  const Screen& LastSnapshot() const;
  int Beeps() const { return beeps_; }
  int Shows() const { return shows_; }
  const Screen& LastShown() const { return last_shown_; }
  int CapsLockOffCalls() const { return caps_lock_off_; }
  size_t KeysLeft() const { return script_.size(); }
  // Keeps at most `limit` snapshots (the newest); 0 keeps none.
  void LimitSnapshots(size_t limit) { snapshot_limit_ = limit; }

 private:
  void Snapshot();

  const Screen& screen_;
  std::deque<Key> script_;
  std::vector<Screen> snapshots_;
  size_t snapshot_limit_ = SIZE_MAX;
  bool pending_ = false;
  int beeps_ = 0;
  int shows_ = 0;
  Screen last_shown_;
  int caps_lock_off_ = 0;
};

}  // namespace platform
