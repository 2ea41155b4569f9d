#pragma once

// The text an import reads, piece by piece as it is planned: a file, a FIFO
// or a pipe, or standard input ("-"). Nothing holds the whole text. Every
// message names the input as it was given (its full path), and a text that
// ends inside a row, as a pipe whose writer died does, is an error naming
// the row.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/result.h"

namespace data {

class ImportSource {
 public:
  // Opens `given` ("-" is standard input) for reading at most `longest`
  // bytes. Refused, with a message naming it: what cannot be opened, a
  // folder, a device (a terminal, /dev/zero) or anything else that is
  // neither a file nor a pipe, and a file longer than `longest`.
  static Result<ImportSource> Open(const std::string& given, size_t longest);

  ImportSource(ImportSource&& other) noexcept;
  ImportSource& operator=(ImportSource&&) = delete;
  ImportSource(const ImportSource&) = delete;
  ~ImportSource();

  // The next piece of the text, empty at its end; a failed read or a text
  // longer than `longest` gives its message (to follow the input's name).
  Result<std::string_view> Next();
  // The input as messages name it: the path given, or "standard input".
  const std::string& name() const { return name_; }
  // True for a pipe or FIFO (standard input included): its text must end
  // with a whole row, or its writer stopped early.
  bool pipe() const { return pipe_; }

 private:
  ImportSource(int fd, bool owned, std::string name, size_t longest);

  int fd_ = -1;
  bool owned_ = false;  // standard input is not closed
  std::string name_;
  size_t longest_ = 0;
  bool pipe_ = false;
  size_t read_ = 0;
  std::vector<char> buffer_;
};

}  // namespace data
