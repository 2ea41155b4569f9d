#pragma once

// Standard output as the program writes it: its own buffer written with
// write(2), the first failure kept with its reason. A subcommand's report
// that never reached its file (a full disk, /dev/full) is then a failure the
// program can name instead of a silent exit 0.

#include <array>
#include <streambuf>

namespace cli {

class DescriptorOutput : public std::streambuf {
 public:
  // Writes to `fd`; line by line when it is a terminal, as stdio would.
  explicit DescriptorOutput(int fd);
  ~DescriptorOutput() override;
  DescriptorOutput(const DescriptorOutput&) = delete;
  DescriptorOutput& operator=(const DescriptorOutput&) = delete;

  // 0 while every write went through; otherwise the errno of the first that
  // failed. What is written after a failure is dropped.
  int failure() const { return failure_; }

 protected:
  int_type overflow(int_type ch) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  // Writes out what the buffer holds; -1 once a write has failed.
  int sync() override;

 private:
  void Drain();
  int fd_;
  bool by_line_;
  int failure_ = 0;
  std::array<char, 65536> buffer_{};
};

}  // namespace cli
