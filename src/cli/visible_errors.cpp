/*
 * With no put area set, each character written comes to overflow, which gathers a line. A newline,
 * a flush or destruction sends it on; the newline itself bypasses VisibleText.
 */
#include "cli/visible_errors.h"

#include "text/cp437.h"

namespace cli {

VisibleLines::~VisibleLines() {
  Emit();
  out_.flush();
}

void VisibleLines::Emit() {
  if (!line_.empty()) {
    out_ << text::VisibleText(line_);
    line_.clear();
  }
}

VisibleLines::int_type VisibleLines::overflow(int_type ch) {
  if (traits_type::eq_int_type(ch, traits_type::eof())) {
    return traits_type::not_eof(ch);
  }
  const char c = traits_type::to_char_type(ch);
  if (c == '\n') {
    Emit();
    out_ << '\n';
  } else {
    line_ += c;
  }
  return ch;
}

int VisibleLines::sync() {
  Emit();
  out_.flush();
  return 0;
}

}  // namespace cli
