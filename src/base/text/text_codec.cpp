/*
 * Turns names between UTF-8 and record text through two function pointers, each direction falling
 * back to an ASCII filter when its own pointer is null.
 */
#include "text/text_codec.h"

#include "text/cp437.h"

namespace text {

namespace {

std::string AsciiOnly(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
    } else if ((b & 0xC0) != 0x80) {
      out += '?';  // one '?' per character, not per byte
    }
  }
  return out;
}

}  // namespace

std::string TextCodec::Record(std::string_view utf8) const {
  return ToRecord ? ToRecord(utf8) : AsciiOnly(utf8);
}

std::string TextCodec::Utf8(std::string_view record) const {
  return ToUtf8 ? ToUtf8(record) : AsciiOnly(record);
}

TextCodec Cp437Codec() {
  // Both pointers are set, so the ASCII filter is never reached.
  return {&Utf8ToCp437, &Cp437ToUtf8};
}

}  // namespace text
