/*
 * Turns screen image files into a screen offset and payload, and builds such files from a payload.
 * Loading finds the file, reads it under a size limit and hands the bytes to the decoder, which
 * checks the header before it copies anything. Failures come back as messages, not exceptions from
 * the decoder's checks.
 */
#include "data/screen_image.h"

#include <system_error>

#include "data/season_files.h"

namespace data {

namespace {
uint16_t ReadU16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
}  // namespace

Result<ScreenImage> DecodeScreenImage(std::span<const uint8_t> bytes) {
  using R = Result<ScreenImage>;
  // The size test comes first, so the mark and the three header words can be read.
  if (bytes.size() < 7 || bytes[0] != 0xFD) {
    return R::Failure("not a screen image");
  }
  const uint32_t segment = ReadU16(bytes.data() + 1);
  const uint32_t offset = ReadU16(bytes.data() + 3);
  const size_t length = ReadU16(bytes.data() + 5);
  // Segments count 16-byte steps: 0xB80A:0000 lands at 160, as does 0xB800:00A0. Signed arithmetic
  // lets a target below the screen show up as negative.
  const int64_t linear = static_cast<int64_t>(segment) * 16 + offset - int64_t{kTextSegment} * 16;
  if (linear < 0 || linear >= static_cast<int64_t>(kScreenBytes)) {
    return R::Failure("the image does not target the text screen");
  }
  if (bytes.size() - 7 < length) {
    return R::Failure("the image is cut short");
  }
  ScreenImage image;
  image.offset = static_cast<size_t>(linear);
  // An offset of 3840 with a length of 4000 keeps 160 bytes. The range check above keeps this
  // subtraction from wrapping.
  const size_t fits = std::min(length, kScreenBytes - image.offset);
  image.payload.assign(bytes.begin() + 7, bytes.begin() + 7 + static_cast<ptrdiff_t>(fits));
  return image;
}

Result<ScreenImage> LoadScreenImage(const std::filesystem::path& dir, std::string_view name) {
  const auto path = FindFile(dir, name);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    return Result<ScreenImage>::Failure(std::string(name) + ": missing");
  }
  // The header and the longest payload its 16-bit length can give.
  constexpr size_t kLongestImage = 7 + 65535;
  const auto bytes = ReadFileBytes(path, kLongestImage, nullptr, path.filename().string());
  if (!bytes) {
    return Result<ScreenImage>::Failure(bytes.error());
  }
  auto image = DecodeScreenImage(*bytes);
  if (!image) {
    return Result<ScreenImage>::Failure(std::string(name) + ": " + image.error());
  }
  return image;
}

std::vector<uint8_t> EncodeScreenImage(std::span<const uint8_t> payload) {
  std::vector<uint8_t> out(7 + payload.size());
  out[0] = 0xFD;
  out[1] = static_cast<uint8_t>(kTextSegment & 0xFF);
  out[2] = static_cast<uint8_t>(kTextSegment >> 8);
  out[3] = 0;  // offset 0: the top-left corner
  out[4] = 0;
  // The length goes low byte first: 4000 is 0x0FA0, stored as A0 0F.
  out[5] = static_cast<uint8_t>(payload.size() & 0xFF);
  out[6] = static_cast<uint8_t>(payload.size() >> 8);
  std::copy(payload.begin(), payload.end(), out.begin() + 7);
  return out;
}

}  // namespace data
