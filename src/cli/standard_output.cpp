/*
 * Collects output in a fixed buffer and hands it to a file descriptor. Overflow, xsputn, sync and
 * the destructor all empty the buffer through Drain, the one place that calls write. The first
 * write error is stored and stops all later writing, so failure() says nothing about text still in
 * the buffer until a flush.
 */
#include "cli/standard_output.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace cli {

DescriptorOutput::DescriptorOutput(int fd) : fd_(fd), by_line_(::isatty(fd) == 1) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

DescriptorOutput::~DescriptorOutput() {
  Drain();
}

void DescriptorOutput::Drain() {
  const char* at = pbase();
  const char* const end = pptr();
  while (failure_ == 0 && at < end) {
    const ssize_t n = ::write(fd_, at, static_cast<size_t>(end - at));
    if (n > 0) {
      at += n;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // Standard output left non-blocking by whoever started us: wait until
      // it takes more.
      pollfd ready{fd_, POLLOUT, 0};
      (void)::poll(&ready, 1, -1);
    } else {
      // A write that takes nothing without an error counts as EIO; otherwise the loop might never
      // end.
      failure_ = n < 0 ? errno : EIO;
    }
  }
  // The buffer is emptied after a failure too, so later text still finds room and is dropped.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type ch) {
  Drain();
  if (!traits_type::eq_int_type(ch, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
    if (by_line_ && ch == '\n') {
      Drain();
    }
  }
  return traits_type::not_eof(ch);
}

std::streamsize DescriptorOutput::xsputn(const char* text, std::streamsize count) {
  std::streamsize done = 0;
  while (done < count) {
    if (pptr() == epptr()) {
      Drain();
    }
    const auto room = static_cast<std::streamsize>(epptr() - pptr());
    const std::streamsize piece = std::min(room, count - done);
    std::memcpy(pptr(), text + done, static_cast<size_t>(piece));
    pbump(static_cast<int>(piece));
    done += piece;
  }
  if (by_line_ && std::memchr(text, '\n', static_cast<size_t>(count)) != nullptr) {
    Drain();
  }
  return count;
}

int DescriptorOutput::sync() {
  Drain();
  return failure_ == 0 ? 0 : -1;
}

}  // namespace cli
