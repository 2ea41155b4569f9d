#include "data/import_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace data {

namespace {

constexpr size_t kPiece = 64 * 1024;

std::string Reason() {
  return std::strerror(errno);
}

}  // namespace

ImportSource::ImportSource(int fd, bool owned, std::string name, size_t longest)
    : fd_(fd), owned_(owned), name_(std::move(name)), longest_(longest), buffer_(kPiece) {}

ImportSource::ImportSource(ImportSource&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      owned_(other.owned_),
      name_(std::move(other.name_)),
      longest_(other.longest_),
      pipe_(other.pipe_),
      read_(other.read_),
      buffer_(std::move(other.buffer_)) {}

ImportSource::~ImportSource() {
  if (owned_ && fd_ >= 0) {
    ::close(fd_);
  }
}

Result<ImportSource> ImportSource::Open(const std::string& given, size_t longest) {
  using R = Result<ImportSource>;
  const bool standard_input = given == "-";
  const std::string name = standard_input ? "standard input" : given;
  // Not blocking while it opens: a FIFO without a writer yet does not hang
  // the open; reading waits for the writer as a pipe does.
  const int fd =
      standard_input ? STDIN_FILENO : ::open(given.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return R::Failure(name + ": " +
                      (errno == EISDIR ? std::string("is a folder, not a data file")
                                       : "cannot be read (" + Reason() + ")"));
  }
  ImportSource source(fd, !standard_input, name, longest);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    return R::Failure(name + ": cannot be read (" + Reason() + ")");
  }
  if (S_ISDIR(st.st_mode)) {
    return R::Failure(name + ": is a folder, not a data file");
  }
  if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode) && !S_ISSOCK(st.st_mode)) {
    return R::Failure(name + (S_ISCHR(st.st_mode) && ::isatty(fd)
                                  ? ": is a terminal, not a file or a pipe"
                                  : ": is neither a regular file nor a pipe"));
  }
  if (S_ISREG(st.st_mode) && static_cast<uintmax_t>(st.st_size) > longest) {
    return R::Failure(name + ": is longer than " + std::to_string(longest) +
                      " bytes, more than an import reads");
  }
  if (S_ISFIFO(st.st_mode) && !standard_input) {
    // A FIFO is read once its writer is there, as any reader of one waits:
    // opened again without O_NONBLOCK, the open waits for the writer.
    const int waited = ::open(given.c_str(), O_RDONLY | O_CLOEXEC);
    if (waited < 0) {
      return R::Failure(name + ": cannot be read (" + Reason() + ")");
    }
    ::close(source.fd_);
    source.fd_ = waited;
  } else if (const int flags = ::fcntl(fd, F_GETFL);
             flags >= 0 && (flags & O_NONBLOCK) != 0 && !standard_input) {
    // Reads wait for data from here on.
    (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  }
  source.pipe_ = !S_ISREG(st.st_mode);
  return source;
}

Result<std::string_view> ImportSource::Next() {
  using R = Result<std::string_view>;
  for (;;) {
    // One byte past the limit tells a text that is too long.
    const size_t left = longest_ - read_;
    const size_t want = left >= buffer_.size() ? buffer_.size() : left + 1;
    const ssize_t n = ::read(fd_, buffer_.data(), want);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // Standard input handed over without blocking: wait for it.
      const int flags = ::fcntl(fd_, F_GETFL);
      if (flags >= 0 && ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) == 0) {
        continue;
      }
    }
    if (n < 0) {
      return R::Failure("read failed (" + Reason() + ")");
    }
    read_ += static_cast<size_t>(n);
    if (read_ > longest_) {
      return R::Failure("is longer than " + std::to_string(longest_) +
                        " bytes, more than an import reads");
    }
    return std::string_view(buffer_.data(), static_cast<size_t>(n));
  }
}

}  // namespace data
