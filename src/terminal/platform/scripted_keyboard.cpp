/*
 * Replays queued keys from the front and records a copy of the screen when the program waits.
 * WaitPending leaves its key in the script and sets pending_, which lets the next Poll or Wait
 * take it.
 */
#include "platform/scripted_keyboard.h"

namespace platform {

void ScriptedKeyboard::Add(std::initializer_list<Key> keys) {
  for (const Key& key : keys) {
    script_.push_back(key);
  }
}

void ScriptedKeyboard::Type(std::string_view text) {
  for (char c : text) {
    script_.push_back(CharKey(c));
  }
}

void ScriptedKeyboard::Snapshot() {
  if (snapshot_limit_ == 0) {
    return;
  }
  if (snapshots_.size() >= snapshot_limit_) {
    // Drops the oldest snapshot to make room for the new one.
    snapshots_.erase(snapshots_.begin());
  }
  snapshots_.push_back(screen_);
}

Key ScriptedKeyboard::Wait() {
  // WaitPending already recorded this wait, so a second snapshot would count it twice.
  if (!pending_) {
    Snapshot();
  }
  pending_ = false;
  if (script_.empty()) {
    throw ScriptEnded();
  }
  Key key = script_.front();
  script_.pop_front();
  return key;
}

void ScriptedKeyboard::WaitPending() {
  Snapshot();
  if (script_.empty()) {
    throw ScriptEnded();
  }
  pending_ = true;
}

std::optional<Key> ScriptedKeyboard::Poll() {
  // Keys of the script are typed only when the program waits, except the one
  // left pending by WaitPending.
  if (!pending_ || script_.empty()) {
    return std::nullopt;
  }
  pending_ = false;
  Key key = script_.front();
  script_.pop_front();
  return key;
}

const Screen& ScriptedKeyboard::LastSnapshot() const {
  // Before the first snapshot, the live screen is returned instead.
  if (snapshots_.empty()) {
    return screen_;
  }
  return snapshots_.back();
}

}  // namespace platform
