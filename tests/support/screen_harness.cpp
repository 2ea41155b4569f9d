/*
 * Runs a feature and turns ScriptEnded into false; other exceptions reach the caller.
 */
#include "support/screen_harness.h"

namespace testing_support {

bool ScreenHarness::Run(const std::function<void(shell::Context&)>& feature) {
  try {
    feature(ctx);
    return true;
  } catch (const platform::ScriptEnded&) {
    return false;
  }
}

}  // namespace testing_support
