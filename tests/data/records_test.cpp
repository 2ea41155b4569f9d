/*
 * Pins the byte layout of game and team records and a few rules on their fields. A Texas-Rice game
 * is laid out by hand at fixed offsets, so decoding is checked against bytes the encoder had no
 * part in; encoding is then checked by turning a decoded record back into the same bytes. The
 * remaining tests cover the fixed-width text that holds names, the test for a played game and the
 * conference codes.
 */
#include "data/records.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/season_fixture.h"

namespace data {
namespace {

using testing_support::MakeGame;

// A game record built byte by byte as the layout says.
std::array<uint8_t, kGameRecordSize> TexasRiceBytes() {
  std::array<uint8_t, kGameRecordSize> b{};
  // Stores the low byte first whatever the host's byte order, so 0xFFFF at 46 must come back as a
  // signed -1.
  const auto put16 = [&](size_t at, uint16_t v) {
    b[at] = v & 0xFF;
    b[at + 1] = v >> 8;
  };
  put16(0, 94);
  put16(2, 3);
  std::memcpy(&b[4], "AWAY", 4);
  std::memcpy(&b[8], "Texas         ", 14);
  // The name before it fills 14 bytes with its blanks, 8 + 14 = 22, so the score follows with no
  // gap.
  put16(22, 24);
  put16(24, 8);
  const float line = -3.5f;
  std::memcpy(&b[26], &line, 4);  // little-endian host
  std::memcpy(&b[30], "Rice          ", 14);
  put16(44, 20);
  put16(46, 0xFFFF);  // -1
  std::memcpy(&b[48], "ART", 3);
  return b;
}

TEST(GameRecord, DecodesEveryFieldAtItsOffset) {
  const auto bytes = TexasRiceBytes();
  const GameRecord g = DecodeGame(bytes);
  EXPECT_EQ(g.Season, 94);
  EXPECT_EQ(g.Week, 3);
  EXPECT_EQ(g.Site, "AWAY");
  EXPECT_EQ(g.Team1, "Texas         ");
  EXPECT_EQ(g.Score1, 24);
  EXPECT_EQ(g.Conf1, 8);
  EXPECT_EQ(g.Line, -3.5f);
  EXPECT_EQ(g.Team2, "Rice          ");
  EXPECT_EQ(g.Score2, 20);
  EXPECT_EQ(g.Conf2, -1);
  EXPECT_EQ(g.Surface, "ART");
}

TEST(GameRecord, EncodeIsTheReverseOfDecode) {
  const auto bytes = TexasRiceBytes();
  EXPECT_EQ(EncodeGame(DecodeGame(bytes)), bytes);
}

TEST(TeamRecord, RoundTripsThroughItsBytes) {
  std::array<uint8_t, kTeamRecordSize> b{};
  std::memcpy(&b[0], "Air Force     ", 14);
  b[14] = 2;
  b[16] = 9;
  const TeamRecord t = DecodeTeam(b);
  EXPECT_EQ(t.TeamName, "Air Force     ");
  EXPECT_EQ(t.HomeSurface, 2);
  EXPECT_EQ(t.Conference, 9);
  EXPECT_EQ(EncodeTeam(t), b);
}

// "Texas" gains nine blanks to reach 14 characters; the longer name loses everything after its
// fourteenth.
TEST(FixedText, PadsShortAndCutsLongValues) {
  EXPECT_EQ(NameText::From("Texas").view(), "Texas         ");
  EXPECT_EQ(NameText::From("A name far too long").view(), "A name far too");
  EXPECT_EQ(NameText::From("Texas").Trimmed(), "Texas");
}

// A score on either side is enough, while 0-0 counts as not played. In the last case 40000 - 65536
// = -25536.
TEST(Played, UsesTheSixteenBitSumOfTheScores) {
  EXPECT_TRUE(IsPlayed(MakeGame(1, "A", 3, "B", 0)));
  EXPECT_TRUE(IsPlayed(MakeGame(1, "A", 0, "B", 3)));
  EXPECT_FALSE(IsPlayed(MakeGame(1, "A", 0, "B", 0)));
  // 20000 + 20000 wraps to a negative 16-bit sum: not played.
  EXPECT_FALSE(IsPlayed(MakeGame(1, "A", 20000, "B", 20000)));
}

TEST(Conference, LabelsAndCodes) {
  EXPECT_EQ(ConferenceCode("ACC"), 1);
  EXPECT_EQ(ConferenceCode("BIG-EAST"), 4);
  EXPECT_EQ(ConferenceCode("WAC"), 9);
  EXPECT_EQ(ConferenceCode("NONE"), 0);
}

}  // namespace
}  // namespace data
