#pragma once

// How names turn between CSV text (UTF-8) and record text (the records'
// 8-bit character set). The default keeps ASCII and turns every other
// character into '?'; the program hands in the code page 437 map
// (Cp437Codec).

#include <string>
#include <string_view>

namespace text {

struct TextCodec {
  std::string (*ToRecord)(std::string_view utf8) = nullptr;
  std::string (*ToUtf8)(std::string_view record) = nullptr;

  std::string Record(std::string_view utf8) const;
  std::string Utf8(std::string_view record) const;
};

// The codec of code page 437 (Utf8ToCp437 and Cp437ToUtf8): every name the
// program reads or writes goes through it.
TextCodec Cp437Codec();

}  // namespace text
