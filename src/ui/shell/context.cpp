/*
 * Takes one key per call from the context's keyboard, letting a terminal wait's ProgramInterrupted
 * pass to the caller.
 */
#include "shell/context.h"

namespace shell {

platform::Key WaitKey(Context& ctx) {
  return ctx.keyboard.Wait();
}

int WaitCode(Context& ctx) {
  return platform::MenuKeyCode(ctx.keyboard.Wait());
}

}  // namespace shell
