#pragma once

// A keyboard that runs a hook before one chosen wait and otherwise replays
// the harness's script, so a test can change the season folder while a
// screen is open (another program, a removed file).

#include <functional>

#include "platform/scripted_keyboard.h"
#include "shell/context.h"
#include "support/screen_harness.h"

namespace schedule {

class HookedKeyboard : public platform::Keyboard {
 public:
  HookedKeyboard(platform::ScriptedKeyboard& script, int before_wait, std::function<void()> hook)
      : script_(script), before_wait_(before_wait), hook_(std::move(hook)) {}

  platform::Key Wait() override {
    Count();
    return script_.Wait();
  }
  void WaitPending() override {
    Count();
    script_.WaitPending();
  }
  std::optional<platform::Key> Poll() override { return script_.Poll(); }
  void Beep() override { script_.Beep(); }
  void CapsLockOff() override { script_.CapsLockOff(); }

 private:
  void Count() {
    if (++waits_ == before_wait_) {
      hook_();
    }
  }
  platform::ScriptedKeyboard& script_;
  int before_wait_;
  std::function<void()> hook_;
  int waits_ = 0;
};

// Runs `feature` in the harness with the hook before wait `before_wait`.
inline bool RunHooked(testing_support::ScreenHarness& h,
                      int before_wait,
                      std::function<void()> hook,
                      void (*feature)(shell::Context&)) {
  HookedKeyboard keyboard(h.keys, before_wait, std::move(hook));
  shell::Context ctx{h.screen, keyboard, h.ctx.season, h.ctx.SelectedWeek, h.ctx.MenuCode};
  try {
    feature(ctx);
    return true;
  } catch (const platform::ScriptEnded&) {
    return false;
  }
}

}  // namespace schedule
