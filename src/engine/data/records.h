#pragma once

// The season's two record layouts, decoded and encoded byte by byte in
// little-endian order. A game record is 51 bytes, a team record 18; text
// fields are fixed width and space padded, and names compare as whole fields.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace data {

inline constexpr size_t kGameRecordSize = 51;
inline constexpr size_t kTeamRecordSize = 18;

// A fixed-width text field: exactly N bytes, padded with spaces.
template <size_t N>
struct FixedText {
  std::array<char, N> bytes;

  FixedText() { bytes.fill(' '); }
  // Pads a shorter value with spaces and cuts a longer one to N bytes.
  static FixedText From(std::string_view text) {
    FixedText t;
    std::memcpy(t.bytes.data(), text.data(), std::min(text.size(), N));
    return t;
  }
  std::string_view view() const { return std::string_view(bytes.data(), N); }
  std::string str() const { return std::string(view()); }
  // The text without its trailing spaces.
  std::string_view Trimmed() const {
    std::string_view v = view();
    while (!v.empty() && v.back() == ' ') {
      v.remove_suffix(1);
    }
    return v;
  }
  bool operator==(std::string_view text) const { return view() == text; }
  friend bool operator==(const FixedText&, const FixedText&) = default;
  friend auto operator<=>(const FixedText&, const FixedText&) = default;

  // The field's bytes mixed into 64 bits for a hash table, eight at a time:
  // every bit of the result depends on every byte, so fields that differ in
  // one byte land far apart.
  uint64_t Hash() const {
    uint64_t h = 0;
    for (size_t at = 0; at < N; at += 8) {
      uint64_t word = 0;
      std::memcpy(&word, bytes.data() + at, std::min<size_t>(8, N - at));
      h = Mix(h ^ word);
    }
    return h;
  }

 private:
  static uint64_t Mix(uint64_t x) {
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ull;
    x ^= x >> 33;
    return x;
  }
};

using NameText = FixedText<14>;
using SiteText = FixedText<4>;
using SurfaceText = FixedText<3>;

// What a book asks for a game's bets, in American odds (-110: 110 staked
// to win 100; +150: 100 staked to win 150), each side as the game names it:
// the first (Team1, or GAMEINFO.CSV's team_a) and the second.
struct GamePrices {
  std::optional<int32_t> moneyline1;     // the first side to win outright
  std::optional<int32_t> moneyline2;     // the second side to win outright
  std::optional<int32_t> spread_price1;  // the first side against the spread
  std::optional<int32_t> spread_price2;  // the second side against the spread
  std::optional<int32_t> over_price;     // over the closing total
  std::optional<int32_t> under_price;    // under the closing total

  // The same prices with the two sides swapped (the totals' stay).
  GamePrices Turned() const {
    GamePrices turned = *this;
    std::swap(turned.moneyline1, turned.moneyline2);
    std::swap(turned.spread_price1, turned.spread_price2);
    return turned;
  }
  bool Empty() const {
    return !moneyline1 && !moneyline2 && !spread_price1 && !spread_price2 && !over_price &&
           !under_price;
  }
  friend bool operator==(const GamePrices&, const GamePrices&) = default;
};

struct GameRecord {
  int16_t Season = 0;
  int16_t Week = 0;
  SiteText Site;
  NameText Team1;
  int16_t Score1 = 0;
  int16_t Conf1 = 0;
  float Line = 0.0f;
  NameText Team2;
  int16_t Score2 = 0;
  int16_t Conf2 = 0;
  SurfaceText Surface;
  // Not part of the record's bytes: set from the season's GAMEINFO.CSV when
  // the game has no line, so its Line of 0 is no pick'em and it is left out
  // of every figure against the spread.
  bool NoLine = false;
  // Not part of the record's bytes either, from GAMEINFO.CSV: the closing
  // over/under total, and the opening line from Team1's side (negative when
  // Team1 gave points), when they are known.
  std::optional<float> Total;
  std::optional<float> OpenLine;
  // From GAMEINFO.CSV too: the day the game is (or was) played, and the
  // prices of its bets from Team1's side first, when they are known.
  std::optional<std::chrono::year_month_day> Date;
  GamePrices Prices;
};

struct TeamRecord {
  NameText TeamName;
  int16_t HomeSurface = 0;
  int16_t Conference = 0;
};

// Decodes exactly kGameRecordSize bytes.
GameRecord DecodeGame(std::span<const uint8_t, kGameRecordSize> bytes);
std::array<uint8_t, kGameRecordSize> EncodeGame(const GameRecord& game);
// Decodes exactly kTeamRecordSize bytes.
TeamRecord DecodeTeam(std::span<const uint8_t, kTeamRecordSize> bytes);
std::array<uint8_t, kTeamRecordSize> EncodeTeam(const TeamRecord& team);

// A record's site (told from Team1) seen from Team2: "HOME" and "AWAY"
// trade places; "NEUT", "BOWL" and any other text stay as they are.
SiteText MirroredSite(const SiteText& site);

// The nine conferences of a season that names none of its own: code 1 is
// "ACC", code 9 "WAC".
inline constexpr std::string_view kDefaultConferenceLabels[] = {
    "ACC", "BIG-10", "BIG-8", "BIG-EAST", "IND", "PAC-10", "SEC", "SWC", "WAC"};

// The code (1-9) of a default conference label, or 0 when the label is not
// one of the nine.
int16_t ConferenceCode(std::string_view label);

// True when the game has been played: Score1 + Score2, added as 16-bit
// signed integers, is above 0.
inline bool IsPlayed(const GameRecord& game);

// True when the game's line is not known yet: it is not played, has a
// Line of 0 and is not marked as having no line. Such a game is listed as
// missing its line and gets no pick against the spread (a line of 0 before
// the game reads the same way).
inline bool LineNotYetPosted(const GameRecord& game);

// Sum of two 16-bit counters as a 16-bit signed integer: it wraps, as the
// records' counters do, and never overflows in the language's sense.
inline int16_t Add16(int16_t a, int16_t b) {
  return static_cast<int16_t>(static_cast<uint16_t>(a) + static_cast<uint16_t>(b));
}

// Inline: asked of every game by every pass over the season.
inline bool IsPlayed(const GameRecord& game) {
  return Add16(game.Score1, game.Score2) > 0;
}
inline bool LineNotYetPosted(const GameRecord& game) {
  return !game.NoLine && game.Line == 0.0f && !IsPlayed(game);
}
inline int16_t Sub16(int16_t a, int16_t b) {
  return static_cast<int16_t>(static_cast<uint16_t>(a) - static_cast<uint16_t>(b));
}

}  // namespace data
