// Prints arbitrary floats (NaN, infinities, subnormals and huge values
// included) in the plain number format and in arbitrary number pictures.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "shell/number_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::InputReader in({data, size});
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) {
    bits |= static_cast<uint32_t>(in.Byte()) << (8 * i);
  }
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  const std::vector<uint8_t> rest = in.Take(in.Left());
  const std::string picture(rest.begin(), rest.end());

  const std::string plain = shell::PlainNumber(value);
  // A sign position and a trailing blank surround every plain number.
  if (plain.size() < 3 || (plain.front() != ' ' && plain.front() != '-') || plain.back() != ' ') {
    std::abort();
  }
  (void)shell::PlainNumber(static_cast<int>(bits));
  (void)shell::Picture(value, picture);
  for (std::string_view fixed : {"##.##", "+##.#", "###", ".###", "#.#%", "+.#"}) {
    (void)shell::Picture(value, fixed);
  }
  return 0;
}
