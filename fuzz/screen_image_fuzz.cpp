// Decodes arbitrary bytes as a screen image and copies what it gives onto the
// cell screen. A decoded image never reaches past the 4000 bytes of the
// screen, and a failure always carries a message.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "data/screen_image.h"
#include "platform/screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto image = data::DecodeScreenImage(std::span<const uint8_t>(data, size));
  if (!image) {
    if (image.error().empty()) {
      std::abort();
    }
    return 0;
  }
  if (image->offset >= data::kScreenBytes ||
      image->payload.size() > data::kScreenBytes - image->offset) {
    std::abort();
  }
  platform::Screen screen;
  screen.CopyIn(image->offset, image->payload);
  // Copying from any offset, even past the screen, drops what does not fit.
  screen.CopyIn(size, image->payload);
  return 0;
}
