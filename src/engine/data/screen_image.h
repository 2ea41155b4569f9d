#pragma once

// Screen images (".SCR"): a 7-byte header (0xFD, target segment, target
// offset, payload length, all 16-bit little-endian) and a payload of
// character/attribute byte pairs for the colour text screen.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "data/result.h"

namespace data {

inline constexpr size_t kScreenBytes = 4000;
inline constexpr uint16_t kTextSegment = 0xB800;

struct ScreenImage {
  size_t offset = 0;             // byte offset into the 4000-byte screen
  std::vector<uint8_t> payload;  // already cut to what fits on the screen
};

// Decodes an image file's bytes. A wrong mark, a target outside the text
// screen or a payload shorter than the header says are failures; a payload
// that runs past the screen is cut to it.
Result<ScreenImage> DecodeScreenImage(std::span<const uint8_t> bytes);
// Reads and decodes the image `name` (matched without regard to case) in `dir`.
Result<ScreenImage> LoadScreenImage(const std::filesystem::path& dir, std::string_view name);
// The file bytes of a full-screen image of 4000 payload bytes at offset 0.
std::vector<uint8_t> EncodeScreenImage(std::span<const uint8_t> payload);

}  // namespace data
