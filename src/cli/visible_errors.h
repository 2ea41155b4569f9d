#pragma once

// Standard error as the program writes its messages there: every line goes
// out with its control characters made visible (text::VisibleText), so
// a file name, a TERM value or a data field quoted in a message can never act
// on the terminal, whichever message quotes it.

#include <ostream>
#include <streambuf>
#include <string>

namespace cli {

// A stream buffer that passes whole lines to `out`, each through VisibleText
// (the line ends stay). A last line without its end goes out on flush or
// when the buffer is destroyed.
class VisibleLines : public std::streambuf {
 public:
  explicit VisibleLines(std::ostream& out) : out_(out) {}
  ~VisibleLines() override;

 protected:
  int_type overflow(int_type ch) override;
  int sync() override;

 private:
  void Emit();
  std::ostream& out_;
  std::string line_;
};

}  // namespace cli
