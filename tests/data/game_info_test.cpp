#include "data/game_info.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "data/season_files.h"
#include "platform/keys.h"
#include "support/feature_runs.h"
#include "support/season_fixture.h"

namespace data {
namespace {

using testing_support::MakeGame;
using testing_support::TempSeason;

std::vector<uint8_t> Bytes(std::string_view text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

const char kSample[] =
    "week,team_a,team_b,no_line,total,open_line\n"
    "2,NC State,Bowling Green,1,,\n"
    "3,Nebraska,Texas Tech,,52.5,-14.5\n"
    "4,\"Miami, OH\",\"The \"\"U\"\"\",,41,\n";

TEST(GameInfoTest, RowsSurviveTheFileAndAreFoundFromEitherSide) {
  auto parsed = ParseGameInfo(kSample);
  ASSERT_TRUE(parsed) << parsed.error();
  EXPECT_EQ(FormatGameInfo(*parsed), kSample);

  // Found by week and both names, in either order and with padding; the
  // opening line turns round with the teams.
  auto same = parsed->Find(3, "Nebraska      ", "Texas Tech");
  ASSERT_TRUE(same);
  EXPECT_EQ(same->team_a, "Nebraska");
  EXPECT_EQ(same->total, 52.5f);
  EXPECT_EQ(same->open_line, -14.5f);
  auto turned = parsed->Find(3, "Texas Tech", "Nebraska");
  ASSERT_TRUE(turned);
  EXPECT_EQ(turned->team_a, "Texas Tech");
  EXPECT_EQ(turned->team_b, "Nebraska");
  EXPECT_EQ(turned->total, 52.5f);
  EXPECT_EQ(turned->open_line, 14.5f);

  EXPECT_TRUE(parsed->Find(MakeGame(2, "Bowling Green", 0, "NC State", 0))->no_line);
  EXPECT_EQ(parsed->Find(4, "The \"U\"", "Miami, OH")->total, 41.0f);
  EXPECT_FALSE(parsed->Find(3, "Nebraska", "Kansas"));
  EXPECT_FALSE(parsed->Find(4, "Nebraska", "Texas Tech"));
}

TEST(GameInfoTest, PuttingARowReplacesTheGamesRowAndAnEmptyRowRemovesIt) {
  auto table = ParseGameInfo(kSample);
  ASSERT_TRUE(table);
  // Marking the game from the other side keeps the total and opening line.
  table->SetNoLine(MakeGame(3, "Texas Tech", 0, "Nebraska", 0), true);
  EXPECT_EQ(table->rows().size(), 3u);
  auto row = table->Find(3, "Nebraska", "Texas Tech");
  EXPECT_TRUE(row->no_line);
  EXPECT_EQ(row->open_line, -14.5f);

  table->SetNoLine(MakeGame(2, "NC State", 0, "Bowling Green", 0), false);
  EXPECT_FALSE(table->Find(2, "NC State", "Bowling Green")) << "a row saying nothing is dropped";
  EXPECT_EQ(table->rows().size(), 2u);

  EXPECT_EQ(table->RenameTeam("Nebraska", "Nebraska U"), 1);
  EXPECT_TRUE(table->Find(3, "Texas Tech", "Nebraska U"));
  EXPECT_TRUE(table->Remove(3, "Texas Tech", "Nebraska U"));
  EXPECT_FALSE(table->Remove(3, "Texas Tech", "Nebraska U"));
}

// The table as a plain list searched from the front, as it was before the
// index: the first row naming the game (names trimmed) is its row.
struct PlainInfo {
  std::vector<GameInfo> rows;
  static std::string Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    const size_t last = text.find_last_not_of(" \t");
    return first == std::string_view::npos ? "" : std::string(text.substr(first, last - first + 1));
  }
  size_t Locate(int16_t week, std::string_view a, std::string_view b) const {
    const std::string ta = Trim(a);
    const std::string tb = Trim(b);
    for (size_t i = 0; i < rows.size(); ++i) {
      const GameInfo& r = rows[i];
      if (r.week == week &&
          ((r.team_a == ta && r.team_b == tb) || (r.team_a == tb && r.team_b == ta))) {
        return i;
      }
    }
    return rows.size();
  }
  void Put(GameInfo info) {
    info.team_a = Trim(info.team_a);
    info.team_b = Trim(info.team_b);
    const size_t at = Locate(info.week, info.team_a, info.team_b);
    if (info.Empty()) {
      if (at < rows.size()) {
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(at));
      }
    } else if (at < rows.size()) {
      rows[at] = info;
    } else {
      rows.push_back(info);
    }
  }
};

TEST(GameInfoTest, TheIndexFindsTheRowsAPlainSearchFinds) {
  // Few names and weeks, so rows are replaced, removed, turned round and, by
  // renames, made to name the same game twice; padded names on the way in.
  const std::vector<std::string> names = {"Army", "Navy", "Air Force", " Army ", "Navy  ", "Rice"};
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    std::mt19937 rng(seed);
    auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
    GameInfoTable table;
    PlainInfo plain;
    for (int op = 0; op < 400; ++op) {
      const auto week = static_cast<int16_t>(1 + pick(3));
      const std::string a = names[pick(names.size())];
      const std::string b = names[pick(names.size())];
      switch (pick(6)) {
        case 0:
        case 1: {
          GameInfo info;
          info.week = week;
          info.team_a = a;
          info.team_b = b;
          info.no_line = pick(3) == 0;
          if (pick(2) == 0) {
            info.total = static_cast<float>(40 + pick(20));
          }
          if (pick(2) == 0) {
            info.open_line = static_cast<float>(pick(15)) - 7.0f;
          }
          table.Put(info);
          plain.Put(info);
          break;
        }
        case 2: {
          const size_t at = plain.Locate(week, a, b);
          EXPECT_EQ(table.Remove(week, a, b), at < plain.rows.size());
          if (at < plain.rows.size()) {
            plain.rows.erase(plain.rows.begin() + static_cast<std::ptrdiff_t>(at));
          }
          break;
        }
        case 3: {
          int changed = 0;
          for (GameInfo& row : plain.rows) {
            const bool hit = row.team_a == PlainInfo::Trim(a) || row.team_b == PlainInfo::Trim(a);
            row.team_a = row.team_a == PlainInfo::Trim(a) ? PlainInfo::Trim(b) : row.team_a;
            row.team_b = row.team_b == PlainInfo::Trim(a) ? PlainInfo::Trim(b) : row.team_b;
            changed += hit ? 1 : 0;
          }
          EXPECT_EQ(table.RenameTeam(a, b), changed);
          break;
        }
        default: {
          const size_t at = plain.Locate(week, a, b);
          const auto found = table.Find(week, a, b);
          ASSERT_EQ(found.has_value(), at < plain.rows.size()) << "seed " << seed << " op " << op;
          if (found) {
            const GameInfo& row = plain.rows[at];
            const bool turned = row.team_a != PlainInfo::Trim(a);
            EXPECT_EQ(found->team_a, turned ? row.team_b : row.team_a);
            EXPECT_EQ(found->no_line, row.no_line);
            EXPECT_EQ(found->total, row.total);
            EXPECT_EQ(found->open_line,
                      row.open_line && turned ? std::optional(-*row.open_line) : row.open_line);
          }
          break;
        }
      }
      ASSERT_EQ(table.rows(), plain.rows) << "seed " << seed << " op " << op;
    }
    // Marking game records reads the same rows, from Team1's side.
    std::vector<GameRecord> games;
    for (int16_t week = 1; week <= 3; ++week) {
      for (const std::string& a : names) {
        for (const std::string& b : names) {
          games.push_back(MakeGame(week, PlainInfo::Trim(a), 0, PlainInfo::Trim(b), 0));
        }
      }
    }
    MarkGameInfo(games, table);
    for (const GameRecord& g : games) {
      const size_t at = plain.Locate(g.Week, g.Team1.view(), g.Team2.view());
      const GameInfo* row = at < plain.rows.size() ? &plain.rows[at] : nullptr;
      const bool turned = row && row->team_a != g.Team1.Trimmed();
      EXPECT_EQ(g.NoLine, row && row->no_line);
      EXPECT_EQ(g.Total, row ? row->total : std::nullopt);
      EXPECT_EQ(g.OpenLine, row && row->open_line && turned ? std::optional(-*row->open_line)
                            : row                           ? row->open_line
                                                            : std::nullopt);
    }
  }
}

TEST(GameInfoTest, ABigFileIsReadAfreshWhenAnyByteChanges) {
  // Big enough to be kept parsed between reads.
  TempSeason season;
  std::string text(kGameInfoHeader);
  text += "\n";
  for (int i = 0; i < 12000; ++i) {
    text += std::to_string(1 + i % 16) + ",Team " + std::to_string(i) + ",Rival " +
            std::to_string(i) + ",,45.5,-3.5\n";
  }
  season.WriteBytes("GAMEINFO.CSV", Bytes(text));
  season.WriteGames({MakeGame(1, "Team 8000", 0, "Rival 8000", 0)});
  auto first = LoadGameInfo(data::Season::Open(season.dir()));
  ASSERT_TRUE(first) << first.error();
  EXPECT_EQ(first->rows(), ParseGameInfo(text)->rows());
  auto games = ReadSeasonGames(data::Season::Open(season.dir()));
  ASSERT_TRUE(games);
  EXPECT_EQ((*games)[0].Total, 45.5f);

  // The same length and the same modification time: only the bytes differ.
  const std::filesystem::path path = season.dir() / "GAMEINFO.CSV";
  const auto stamp = std::filesystem::last_write_time(path);
  const std::string row = "1,Team 8000,Rival 8000,,45.5,-3.5";
  text.replace(text.find(row), row.size(), "1,Team 8000,Rival 8000,,51.5,-3.5");
  season.WriteBytes("GAMEINFO.CSV", Bytes(text));
  std::filesystem::last_write_time(path, stamp);
  EXPECT_EQ(LoadGameInfo(data::Season::Open(season.dir()))->Find(1, "Team 8000", "Rival 8000")->total, 51.5f);
  games = ReadSeasonGames(data::Season::Open(season.dir()));
  EXPECT_EQ((*games)[0].Total, 51.5f);

  // A damaged big file is refused each time, never taken for the last one.
  text.replace(text.find("1,Team 8000"), 1, "x");
  season.WriteBytes("GAMEINFO.CSV", Bytes(text));
  EXPECT_FALSE(LoadGameInfo(data::Season::Open(season.dir())));
  EXPECT_FALSE(ReadSeasonGames(data::Season::Open(season.dir())));
}

TEST(GameInfoTest, ABigFileWrittenIsReadBackAsItsTextParses) {
  // What a read after a save gives is what parsing the file written gives,
  // whatever the table held: a rename that leaves two rows for one game,
  // numbers or weeks the file refuses, names beyond ASCII, quotes and commas.
  struct Case {
    const char* what;
    std::function<void(GameInfoTable&)> change;
  };
  const Case cases[] = {
      {"plain rows", [](GameInfoTable&) {}},
      {"two rows of one game",
       [](GameInfoTable& t) { EXPECT_EQ(t.RenameTeam("Lone B", "Lone A"), 1); }},
      {"a total the file refuses",
       [](GameInfoTable& t) {
         t.Put({3, "Odd", "Even", false, 1500.0f, std::nullopt, {}, {}});
       }},
      {"week 0",
       [](GameInfoTable& t) {
         t.Put({0, "Odd", "Even", true, std::nullopt, 2.5f, {}, {}});
       }},
      {"names beyond ASCII, quoted",
       [](GameInfoTable& t) {
         t.Put({4, "Caf\x82 \"U\", OH", "S\xA4o Paulo", false, 47.25f, -0.0f, {}, {}});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempSeason season;
    GameInfoTable table;
    for (int i = 0; i < 12000; ++i) {
      table.Put({static_cast<int16_t>(1 + i % 16),
                 "Team " + std::to_string(i % 40),
                 "Rival " + std::to_string(i),
                 i % 7 == 0,
                 40.5f + static_cast<float>(i % 9),
                 std::nullopt,
                 {},
                 {}});
    }
    // Lone A and Lone B meet the same rival in the same week.
    table.Put({5, "Lone A", "Both", false, 44.0f, std::nullopt, {}, {}});
    table.Put({5, "Lone B", "Both", false, 45.0f, std::nullopt, {}, {}});
    c.change(table);
    ASSERT_TRUE(SaveGameInfo(data::Season::Open(season.dir()), table));
    const std::vector<uint8_t> bytes = season.ReadBytes("GAMEINFO.CSV");
    const auto parsed =
        ParseGameInfo(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    const auto loaded = LoadGameInfo(data::Season::Open(season.dir()));
    ASSERT_EQ(loaded.ok(), parsed.ok());
    if (parsed) {
      EXPECT_EQ(loaded->rows(), parsed->rows());
      EXPECT_EQ(ReadSeasonGames(data::Season::Open(season.dir())).ok(), true);
    }
  }
}

TEST(GameInfoTest, ADamagedFileNamesItsLineAndFault) {
  const std::string header = "week,team_a,team_b,no_line,total,open_line\n";
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  const Case kCases[] = {
      {"other header", "week,a,b\n1,X,Y,1,,\n",
       "GAMEINFO.CSV line 1: the header has no column team_a"},
      {"missing field", header + "1,X,Y,1,\n", "line 2: expected 6 fields, found 5"},
      {"week not a number", header + "\n1,X,Y,,,\nwk,X,Y,1,,\n", "line 4: the week must be"},
      {"week zero", header + "0,X,Y,1,,\n", "line 2: the week must be"},
      {"no_line other", header + "1,X,Y,yes,,\n", "line 2: no_line must be"},
      {"total not a number", header + "1,X,Y,,4x,\n", "line 2: the total must be"},
      {"open line infinite", header + "1,X,Y,,,inf\n", "line 2: the opening line must be"},
      {"name missing", header + "1,,Y,1,,\n", "line 2: both team names are needed"},
      {"open quote", header + "1,\"X,Y,1,,\n", "GAMEINFO.CSV line 2: a quoted field is not closed"},
      {"empty", "", "GAMEINFO.CSV: the file has no header row"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto parsed = ParseGameInfo(c.text);
    ASSERT_FALSE(parsed);
    EXPECT_NE(parsed.error().find(c.message), std::string::npos) << parsed.error();
  }
  // What other programs write: a byte order mark, CRLF, spaces round fields.
  auto loose = ParseGameInfo("\xEF\xBB\xBF" + header + "1 , X , Y , 1 , , \r\n");
  ASSERT_TRUE(loose) << loose.error();
  EXPECT_TRUE(loose->Find(1, "X", "Y")->no_line);
}

// Dates and prices are later columns: a file without them reads (and is
// written as it was), one with them keeps them, turned with the sides, and a
// column is written only while some row holds a value for it.
TEST(GameInfoTest, DatesAndPricesAreKeptInTheirOwnColumnsWhenAnyRowHasThem) {
  const std::string old_file = std::string(kSample);
  auto plain = ParseGameInfo(old_file);
  ASSERT_TRUE(plain) << plain.error();
  EXPECT_EQ(FormatGameInfo(*plain), old_file);

  const std::string text =
      "week,team_a,team_b,no_line,total,open_line,date,moneyline_a,moneyline_b,spread_price_a,"
      "spread_price_b,over_price,under_price\n"
      "3,Nebraska,Texas Tech,,52.5,-14.5,1994-09-17,-900,+600,-115,-105,-110,-110\n"
      "4,Rice,Duke,,,,2000-02-29,,,,,,\n";
  auto table = ParseGameInfo(text);
  ASSERT_TRUE(table) << table.error();
  auto seen = table->Find(3, "Texas Tech", "Nebraska");
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->date, std::chrono::year_month_day(std::chrono::year(1994) / 9 / 17));
  EXPECT_EQ(seen->prices.moneyline1, 600);
  EXPECT_EQ(seen->prices.moneyline2, -900);
  EXPECT_EQ(seen->prices.spread_price1, -105);
  EXPECT_EQ(seen->prices.over_price, -110);
  std::vector<GameRecord> games = {MakeGame(3, "Texas Tech", 0, "Nebraska", 0)};
  MarkGameInfo(games, *table);
  EXPECT_EQ(games[0].Prices, seen->prices);
  EXPECT_EQ(games[0].Date, seen->date);

  std::string written = text;
  written.replace(written.find("+600"), 4, "600");
  EXPECT_EQ(FormatGameInfo(*table), written);
  // Without the prices only the date column stays.
  GameInfo row = *table->Find(3, "Nebraska", "Texas Tech");
  row.prices = {};
  table->Put(row);
  EXPECT_EQ(FormatGameInfo(*table),
            "week,team_a,team_b,no_line,total,open_line,date\n"
            "3,Nebraska,Texas Tech,,52.5,-14.5,1994-09-17\n"
            "4,Rice,Duke,,,,2000-02-29\n");

  const std::string header = "week,team_a,team_b,no_line,total,open_line,date,over_price\n";
  struct Case {
    const char* name;
    const char* row;
    const char* message;
  };
  const Case kCases[] = {
      {"no such day", "1,X,Y,,,,1999-02-29,", "line 2: the date must be"},
      {"not ISO", "1,X,Y,,,,09/17/1994,", "line 2: the date must be"},
      {"a year before 1900", "1,X,Y,,,,1899-12-31,", "line 2: the date must be"},
      {"a year after 2099", "1,X,Y,,,,2100-01-01,", "line 2: the date must be"},
      {"odds inside -100 to 100", "1,X,Y,,,,,-99", "line 2: over_price must be American odds"},
      {"odds with a point", "1,X,Y,,,,,-110.5", "line 2: over_price must be"},
      {"odds with two signs", "1,X,Y,,,,,+-110", "line 2: over_price must be"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto parsed = ParseGameInfo(header + c.row + "\n");
    ASSERT_FALSE(parsed);
    EXPECT_NE(parsed.error().find(c.message), std::string::npos) << parsed.error();
  }
  // The first and last days of the years a date may have.
  for (const char* day : {"1900-01-01", "2099-12-31"}) {
    SCOPED_TRACE(day);
    auto parsed = ParseGameInfo(header + "1,X,Y,,,," + day + ",\n");
    ASSERT_TRUE(parsed) << parsed.error();
    ASSERT_TRUE(parsed->Find(1, "X", "Y")->date);
    EXPECT_EQ(GameDateText(*parsed->Find(1, "X", "Y")->date), day);
  }
}

TEST(GameInfoTest, TheSeasonFolderKeepsTheFileInStep) {
  TempSeason season;
  const GameRecord lined = MakeGame(2, "Rice", 0, "Duke", 0, -3.0f);
  const GameRecord unlined = MakeGame(2, "Army", 0, "Navy", 0);
  season.WriteGames({lined, unlined, unlined});

  // No file: no game is marked, and saving an empty table makes none.
  auto none = ReadSeasonGames(data::Season::Open(season.dir()));
  ASSERT_TRUE(none);
  EXPECT_FALSE((*none)[1].NoLine);
  ASSERT_TRUE(SaveGameInfo(data::Season::Open(season.dir()), GameInfoTable{}));
  EXPECT_FALSE(std::filesystem::exists(season.dir() / "GAMEINFO.CSV"));

  GameInfoTable table;
  table.SetNoLine(unlined, true);
  ASSERT_TRUE(SaveGameInfo(data::Season::Open(season.dir()), table));
  EXPECT_EQ(season.ReadBytes("GAMEINFO.CSV"), Bytes(FormatGameInfo(table)));
  auto marked = ReadSeasonGames(data::Season::Open(season.dir()));
  ASSERT_TRUE(marked) << marked.error();
  EXPECT_FALSE((*marked)[0].NoLine);
  EXPECT_TRUE((*marked)[1].NoLine);
  EXPECT_TRUE((*marked)[2].NoLine);

  ASSERT_TRUE(ChangeGameInfo(data::Season::Open(season.dir()),
                             [](GameInfoTable& t) { t.RenameTeam("Army", "Army West"); }));
  EXPECT_TRUE(LoadGameInfo(data::Season::Open(season.dir()))->Find(2, "Navy", "Army West"));
  const GameRecord renamed = MakeGame(2, "Army West", 0, "Navy", 0);
  season.WriteGames({lined, renamed, renamed});

  // Deleting one of two games between the same teams keeps the row; deleting
  // the last one removes it.
  ASSERT_TRUE(data::Season::Open(season.dir()).DeleteGame(3));
  ASSERT_TRUE(ForgetDeletedGame(data::Season::Open(season.dir()), renamed));
  EXPECT_TRUE(LoadGameInfo(data::Season::Open(season.dir()))->Find(renamed));
  ASSERT_TRUE(data::Season::Open(season.dir()).DeleteGame(2));
  ASSERT_TRUE(ForgetDeletedGame(data::Season::Open(season.dir()), renamed));
  EXPECT_FALSE(LoadGameInfo(data::Season::Open(season.dir()))->Find(renamed));
  EXPECT_EQ(season.ReadBytes("GAMEINFO.CSV"),
            Bytes("week,team_a,team_b,no_line,total,open_line\n"));
  for (const auto& entry : std::filesystem::directory_iterator(season.dir())) {
    EXPECT_EQ(entry.path().filename().string().find(".CSV."), std::string::npos)
        << "a rewrite left " << entry.path();
  }

  // A name beyond ASCII (code page 437 in the records) is UTF-8 in the file,
  // and its game is still found: one such name must not make the season
  // unreadable.
  const GameRecord accented = MakeGame(1, "San Jos\x82 State", 0, "Air Force", 0);
  season.WriteGames({lined, accented});
  GameInfoTable accents;
  accents.SetNoLine(accented, true);
  accents.SetTotal(MakeGame(1, "Air Force", 0, "San Jos\x82 State", 0), 55.5f);
  ASSERT_TRUE(SaveGameInfo(data::Season::Open(season.dir()), accents));
  {
    const auto got = season.ReadBytes("GAMEINFO.CSV");
    EXPECT_EQ(std::string(got.begin(), got.end()),
              "week,team_a,team_b,no_line,total,open_line\n"
              "1,Air Force,San Jos\xC3\xA9 State,1,55.5,\n");
  }
  auto accented_games = ReadSeasonGames(data::Season::Open(season.dir()));
  ASSERT_TRUE(accented_games) << accented_games.error();
  EXPECT_FALSE((*accented_games)[0].NoLine);
  EXPECT_TRUE((*accented_games)[1].NoLine);
  EXPECT_EQ((*accented_games)[1].Total, 55.5f);

  // A damaged side file stops the season's games with its message.
  season.WriteBytes("GAMEINFO.CSV", Bytes("week\n"));
  auto damaged = ReadSeasonGames(data::Season::Open(season.dir()));
  ASSERT_FALSE(damaged);
  EXPECT_NE(damaged.error().find("GAMEINFO.CSV line 1"), std::string::npos);
}

// Team names are held in the records' code page 437; the side file holds
// them as UTF-8 text, so a season with "San José State" can be marked and read.
TEST(GameInfoTest, NamesBeyondAsciiAreUtf8InTheFileAndRecordTextInTheTable) {
  TempSeason season;
  const std::string jose = "San Jos\x82 State";  // 0x82: e with acute
  const GameRecord game = MakeGame(3, jose, 0, "Fresno State", 0);
  season.WriteGames({game});

  GameInfoTable table;
  table.SetNoLine(game, true);
  ASSERT_TRUE(SaveGameInfo(data::Season::Open(season.dir()), table));
  EXPECT_EQ(season.ReadBytes("GAMEINFO.CSV"), Bytes("week,team_a,team_b,no_line,total,open_line\n"
                                                    "3,San Jos\xC3\xA9 State,Fresno State,1,,\n"));
  auto games = ReadSeasonGames(data::Season::Open(season.dir()));
  ASSERT_TRUE(games) << games.error();
  EXPECT_TRUE((*games)[0].NoLine);

  // A rename to another name beyond ASCII keeps the file UTF-8.
  ASSERT_TRUE(ChangeGameInfo(data::Season::Open(season.dir()),
                             [&](GameInfoTable& t) { t.RenameTeam(jose, "San Jos\x82 St"); }));
  auto renamed = LoadGameInfo(data::Season::Open(season.dir()));
  ASSERT_TRUE(renamed) << renamed.error();
  EXPECT_TRUE(renamed->Find(3, "Fresno State", "San Jos\x82 St"));
  EXPECT_EQ(season.ReadBytes("GAMEINFO.CSV"), Bytes("week,team_a,team_b,no_line,total,open_line\n"
                                                    "3,San Jos\xC3\xA9 St,Fresno State,1,,\n"));

  // A row written by hand in UTF-8 finds the record's game; a name the
  // records cannot hold is a fault of its line.
  auto typed = ParseGameInfo(
      "week,team_a,team_b,no_line,total,open_line\n"
      "5,Fresno State,Ni\xC3\xB1o U,,48,\n");
  ASSERT_TRUE(typed) << typed.error();
  EXPECT_EQ(typed->Find(5, "Ni\xA4o U", "Fresno State")->total, 48.0f);
  auto foreign = ParseGameInfo(
      "week,team_a,team_b,no_line,total,open_line\n"
      "1,X,Y,1,,\n"
      "5,\xC5\x81\xC3\xB3"
      "dz,Y,1,,\n");
  ASSERT_FALSE(foreign);
  EXPECT_NE(foreign.error().find("GAMEINFO.CSV line 3:"), std::string::npos) << foreign.error();

  // A file written before the names were UTF-8 holds the record bytes: it is
  // read as it stands, and written as UTF-8 the next time.
  season.WriteBytes("GAMEINFO.CSV", Bytes("week,team_a,team_b,no_line,total,open_line\n"
                                          "3,Fresno State,San Jos\x82 State,,51,\n"));
  auto older = ReadSeasonGames(data::Season::Open(season.dir()));
  ASSERT_TRUE(older) << older.error();
  EXPECT_FALSE((*older)[0].NoLine);
  EXPECT_EQ((*older)[0].Total, 51.0f);
  auto older_table = LoadGameInfo(data::Season::Open(season.dir()));
  ASSERT_TRUE(older_table);
  older_table->SetNoLine(game, true);
  ASSERT_TRUE(SaveGameInfo(data::Season::Open(season.dir()), *older_table));
  EXPECT_EQ(season.ReadBytes("GAMEINFO.CSV"),
            Bytes("week,team_a,team_b,no_line,total,open_line\n"
                  "3,San Jos\xC3\xA9 State,Fresno State,1,51,\n"));
}

}  // namespace
}  // namespace data

namespace data {
namespace {

// A damaged side file stops every feature that reads the season with a
// message naming it, and no feature writes over it or over the game file
// on its way out.
TEST(GameInfoTest, EveryFeatureCopesWithADamagedSideFileAndKeepsIt) {
  namespace ts = testing_support;
  const struct {
    const char* name;
    std::function<void(const TempSeason&)> damage;
    bool kept_bytes;  // the damage is a file whose bytes must stay as they are
  } kCases[] = {
      {"not its header",
       [](const TempSeason& s) { s.WriteBytes("GAMEINFO.CSV", Bytes("a,b\n1,2\n")); }, true},
      {"a bad week",
       [](const TempSeason& s) {
         s.WriteBytes("GAMEINFO.CSV", Bytes(std::string(kGameInfoHeader) + "\nx,A,B,1,,\n"));
       },
       true},
      {"a folder",
       [](const TempSeason& s) {
         std::filesystem::remove(s.dir() / "GAMEINFO.CSV");
         std::filesystem::create_directory(s.dir() / "GAMEINFO.CSV");
       },
       false},
  };
  const std::vector<platform::Key> keys = {platform::key::kEnter, platform::key::kEnter,
                                           platform::key::kDown, platform::key::kEnter};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TempSeason season;
    season.CopySample();
    c.damage(season);
    const std::vector<uint8_t> side = c.kept_bytes ? season.ReadBytes("GAMEINFO.CSV") : Bytes("");
    int named = 0;
    for (const ts::RegisteredFeature& feature : ts::RegisteredFeatures()) {
      SCOPED_TRACE(feature.name);
      const std::vector<uint8_t> games = season.ReadBytes(kGameFileName);
      const int16_t week = ts::WeeksFor(feature).front();
      const auto outcome = ts::RunFeature(season.dir(), feature, week, keys, 6, SIZE_MAX);
      named += ts::AnyScreenShows(outcome.screens, "GAMEINFO.CSV") ? 1 : 0;
      if (!feature.stores_games) {
        EXPECT_EQ(season.ReadBytes(kGameFileName), games) << "the game file changed";
      }
      if (c.kept_bytes) {
        EXPECT_EQ(season.ReadBytes("GAMEINFO.CSV"), side) << "the damaged side file was rewritten";
      } else {
        EXPECT_TRUE(std::filesystem::is_directory(season.dir() / "GAMEINFO.CSV"));
      }
    }
    EXPECT_GT(named, 5) << "the features that read the season do not name the side file";
  }
}

}  // namespace
}  // namespace data
