#pragma once

// Tests of refused access: root reads and writes any file whatever its mode,
// so such a test runs its checks in a child process that has given up root.
// That user may not be able to enter the checkout (a clone in a folder only
// its owner may enter), so the child works in a scratch folder of its own
// that everyone may enter, with a copy of the sample season.

#include <functional>

namespace testing_support {

// Runs `checks` as user and group "nobody" in a child process when the tests
// run as root, and in this process otherwise. In the child, temporary
// seasons are made in the scratch folder and CopySample() copies from the
// scratch folder's sample. Returns false (with a test failure) when the
// checks failed or the child could not give up root.
bool RunWithoutRoot(const std::function<void()>& checks);

}  // namespace testing_support
