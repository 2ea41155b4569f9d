/*
 * Runs a test's checks without root's rights and brings the verdict back to the test process. As
 * root, the parent prepares a scratch folder, forks, and reads the child's exit code: 0 for
 * passed, 1 for failed checks, 3 when root could not be given up.
 */
#include "support/without_root.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/child_process.h"
#include "support/season_fixture.h"

namespace testing_support {

namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

// A folder under the system's temporary folder that everyone may enter and
// write (like /tmp itself), holding a readable copy of the sample season.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "varsitron-nobody-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      // `dir_` stays empty, which is how RunWithoutRoot() learns of the failure.
      return;
    }
    dir_ = pattern;
    ::chmod(dir_.c_str(), 01777);
    const fs::path sample = dir_ / "sample";
    std::error_code ec;
    fs::create_directory(sample, ec);
    for (const auto& entry : fs::directory_iterator(SampleDir(), ec)) {
      const fs::path copy = sample / entry.path().filename();
      fs::copy_file(entry.path(), copy, fs::copy_options::overwrite_existing, ec);
      ::chmod(copy.c_str(), 0644);
    }
    ::chmod(sample.c_str(), 0755);
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!dir_.empty()) {
      fs::remove_all(dir_, ec);
    }
  }
  const fs::path& dir() const { return dir_; }

 private:
  fs::path dir_;
};

}  // namespace

bool RunWithoutRoot(const std::function<void()>& checks) {
  // Without root there is nothing to give up. HasFailure() looks at the whole current test, so an
  // earlier failure also gives false.
  if (::geteuid() != 0) {
    checks();
    return !::testing::Test::HasFailure();
  }
  const ScratchFolder scratch;
  if (scratch.dir().empty()) {
    ADD_FAILURE() << "no scratch folder for the unprivileged checks";
    return false;
  }
  const pid_t child = ::fork();
  if (child < 0) {
    ADD_FAILURE() << "cannot start the unprivileged child";
    return false;
  }
  if (child == 0) {
    // The user goes last: once setuid() has succeeded, the process may no longer change its
    // groups.
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
      _exit(3);
    }
    ::setenv("TMPDIR", scratch.dir().c_str(), 1);
    // This changes only the child's copy of the setting; the parent keeps its own.
    UseSampleDir(scratch.dir() / "sample");
    checks();
    // _exit() runs no destructors, so the scratch folder is left for the parent to remove.
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  if (!testing_support::WaitForChild(child, &status) || !WIFEXITED(status)) {
    ADD_FAILURE() << "the unprivileged child crashed (signal " << WTERMSIG(status) << ")";
    return false;
  }
  // Code 3 fails both expectations, and this one names the cause.
  EXPECT_NE(WEXITSTATUS(status), 3) << "the child could not give up root";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged checks failed (their output is above)";
  return WEXITSTATUS(status) == 0;
}

}  // namespace testing_support
