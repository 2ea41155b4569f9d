/*
 * Converts game and team records between their file bytes and the structs. Each field sits at a
 * fixed offset with no gap before the next, so a decoder and its encoder must agree on every
 * offset and width. Fields go through small byte readers and writers, so neither struct padding
 * nor alignment matters. Decoding leaves the fields that aren't part of the record's bytes at
 * their defaults, and encoding drops them.
 */
#include "data/records.h"

#include <bit>
#include <iterator>

namespace data {

namespace {

int16_t ReadI16(const uint8_t* p) {
  // The bytes are joined as an unsigned value, then reinterpreted as signed: FF FF becomes 65535,
  // then -1.
  return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

void WriteI16(uint8_t* p, int16_t value) {
  const auto u = static_cast<uint16_t>(value);
  p[0] = static_cast<uint8_t>(u & 0xFF);
  p[1] = static_cast<uint8_t>(u >> 8);
}

float ReadF32(const uint8_t* p) {
  // Each byte is widened to unsigned before shifting, because a top byte of 0x80 or more moved up
  // 24 bits would not fit a signed int.
  const uint32_t u = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                     (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
  return std::bit_cast<float>(u);
}

void WriteF32(uint8_t* p, float value) {
  const auto u = std::bit_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) {
    p[i] = static_cast<uint8_t>((u >> (8 * i)) & 0xFF);
  }
}

template <size_t N>
FixedText<N> ReadText(const uint8_t* p) {
  FixedText<N> t;
  std::memcpy(t.bytes.data(), p, N);
  return t;
}

template <size_t N>
void WriteText(uint8_t* p, const FixedText<N>& t) {
  std::memcpy(p, t.bytes.data(), N);
}

}  // namespace

SiteText MirroredSite(const SiteText& site) {
  // The match covers all four bytes and is case-sensitive, so "home" comes back unchanged.
  if (site == "HOME") {
    return SiteText::From("AWAY");
  }
  if (site == "AWAY") {
    return SiteText::From("HOME");
  }
  return site;
}

GameRecord DecodeGame(std::span<const uint8_t, kGameRecordSize> bytes) {
  const uint8_t* p = bytes.data();
  GameRecord g;
  g.Season = ReadI16(p + 0);
  g.Week = ReadI16(p + 2);
  g.Site = ReadText<4>(p + 4);
  g.Team1 = ReadText<14>(p + 8);
  g.Score1 = ReadI16(p + 22);
  g.Conf1 = ReadI16(p + 24);
  g.Line = ReadF32(p + 26);
  g.Team2 = ReadText<14>(p + 30);
  g.Score2 = ReadI16(p + 44);
  g.Conf2 = ReadI16(p + 46);
  g.Surface = ReadText<3>(p + 48);
  return g;
}

std::array<uint8_t, kGameRecordSize> EncodeGame(const GameRecord& g) {
  std::array<uint8_t, kGameRecordSize> out{};
  uint8_t* p = out.data();
  WriteI16(p + 0, g.Season);
  WriteI16(p + 2, g.Week);
  WriteText(p + 4, g.Site);
  WriteText(p + 8, g.Team1);
  WriteI16(p + 22, g.Score1);
  WriteI16(p + 24, g.Conf1);
  WriteF32(p + 26, g.Line);
  WriteText(p + 30, g.Team2);
  WriteI16(p + 44, g.Score2);
  WriteI16(p + 46, g.Conf2);
  WriteText(p + 48, g.Surface);
  return out;
}

TeamRecord DecodeTeam(std::span<const uint8_t, kTeamRecordSize> bytes) {
  const uint8_t* p = bytes.data();
  TeamRecord t;
  t.TeamName = ReadText<14>(p);
  t.HomeSurface = ReadI16(p + 14);
  t.Conference = ReadI16(p + 16);
  return t;
}

std::array<uint8_t, kTeamRecordSize> EncodeTeam(const TeamRecord& t) {
  std::array<uint8_t, kTeamRecordSize> out{};
  WriteText(out.data(), t.TeamName);
  WriteI16(out.data() + 14, t.HomeSurface);
  WriteI16(out.data() + 16, t.Conference);
  return out;
}

int16_t ConferenceCode(std::string_view label) {
  for (size_t i = 0; i < std::size(kDefaultConferenceLabels); ++i) {
    if (kDefaultConferenceLabels[i] == label) {
      // Codes are the table index plus one, which keeps 0 free for "not found": "SEC" at index 6
      // gives 7.
      return static_cast<int16_t>(i + 1);
    }
  }
  return 0;
}


}  // namespace data
