/*
 * Checks PlanImport, which reads CSV text against stored games, a team list and aliases, and
 * returns a plan: the merged records, flags for the values given, new aliases and a summary of
 * counts and refused rows. Most tests call it through Plan or PlanWith, which fix the teams,
 * aliases and season, and compare records as text from Describe or as encoded bytes. A bad row is
 * refused alone, while a file that cannot be read gives an error and no plan. Some tests feed a
 * plan's games back into a second import, which must change nothing. Name matching, name
 * shortening and medians are also tested directly.
 */
#include "data/season_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <random>

#include "data/csv_season.h"
#include "data/season_files.h"
#include "data/team_names.h"
#include "support/season_fixture.h"
#include "text/cp437.h"
#include "text/plain_text.h"

namespace data {
namespace {

using testing_support::GameFields;
using testing_support::MakeGame;
using testing_support::MakeTeam;

// Texas plays on turf, Nebraska on grass; Texas A&M needs the loose match or
// its alias.
const std::vector<TeamRecord> kTeams = {MakeTeam("Nebraska", 3, 1), MakeTeam("Texas", 8, 2),
                                        MakeTeam("Texas A&M", 8, 1)};
// "Nowhere U" points to a team that is not in kTeams, so the alias leads nowhere and the name
// counts as unknown.
const AliasPairs kAliases = {{"Aggies", "Texas A&M"},
                             {"Huskers", "Nebraska"},
                             {"Nowhere U", "Not Listed"}};

// Nine columns, so a full row has eight commas. Scores and line are given from the first team's
// side: -7 means the first team is favoured by 7.
const char kOwnHeader[] =
    "week,date,first_team,second_team,site,first_score,second_score,line,surface\n";
// The spread is given from the home team's side: -3.25 favours the home team, 6 the away team.
const char kOpenHeader[] =
    "week,season_type,neutral_site,home_team,away_team,home_points,away_points,spread_home\n";

// Describe prints the season, so records planned with 94 must carry the same season as the ones
// MakeGame builds.
Result<ImportPlan> Plan(const std::string& csv, const std::vector<GameRecord>& games = {}) {
  return PlanImport(csv, games, kTeams, kAliases, 94);
}

// Gives a readable text for comparing records, with names in brackets so that padding shows.
// NoLine, Total and the prices are left out, so tests that care about them check them separately.
std::string Describe(const GameRecord& g) {
  char line[32];
  // %g writes at most six significant digits, which fits the buffer, and drops trailing zeros:
  // -3.25 stays "-3.25" and -7.0 becomes "-7".
  std::snprintf(line, sizeof line, "%g", static_cast<double>(g.Line));
  return "wk" + std::to_string(g.Week) + " " + g.Site.str() + " [" + g.Team1.str() + "] " +
         std::to_string(g.Score1) + " c" + std::to_string(g.Conf1) + " " + line + " [" +
         g.Team2.str() + "] " + std::to_string(g.Score2) + " c" + std::to_string(g.Conf2) + " " +
         g.Surface.str() + " s" + std::to_string(g.Season);
}

TEST(SeasonImport, RowsOfBothShapesBecomeRecords) {
  struct Case {
    const char* name;
    std::string csv;
    GameFields record;
    // How many rows are moved from a later regular-season week into week 15; 0 unless a case sets
    // it.
    int folded = 0;
  };
  const Case kCases[] = {
      {"own: first team favourite, surface given",
       std::string(kOwnHeader) + "3,1994-09-17,Texas,Nebraska,HOME,21,14,-7,NAT\n",
       {3, "Texas", 21, "Nebraska", 14, -7.0f, "HOME", "NAT", 8, 3}},
      {"own: second team favourite turns the game round",
       std::string(kOwnHeader) + "3,,Texas,Nebraska,HOME,21,14,3.5,ART\n",
       {3, "Nebraska", 14, "Texas", 21, -3.5f, "AWAY", "ART", 3, 8}},
      {"own: no line, no surface: the home team's field",
       std::string(kOwnHeader) + "4,,Texas,Nebraska,HOME,0,10,,\n",
       {4, "Texas", 0, "Nebraska", 10, 0.0f, "HOME", "ART", 8, 3}},
      {"own: away site takes the second team's field",
       std::string(kOwnHeader) + "4,,Texas,Nebraska,AWAY,7,10,,\n",
       {4, "Texas", 7, "Nebraska", 10, 0.0f, "AWAY", "NAT", 8, 3}},
      {"own: columns reordered, extra column, CRLF, BOM, lower-case site",
       "\xEF\xBB\xBF"
       "Line,Second_Team,Week,notes,First Team,Site,First_Score,Second_Score\r\n"
       "-2.5,Nebraska,5,\"rain, wind\",Texas,neut,30,27\r\n",
       {5, "Texas", 30, "Nebraska", 27, -2.5f, "NEUT", "NAT", 8, 3}},
      {"own: unplayed game, unlisted opponent cut to 14 with a comma in quotes",
       std::string(kOwnHeader) + "1,,Nebraska,\"Podunk State, Tech\",HOME,,,-40,\n",
       {1, "Nebraska", 0, "Podunk State, ", 0, -40.0f, "HOME", "NAT", 3, 0}},
      {"own: names matched loosely and through an alias",
       std::string(kOwnHeader) + "6,,TEXAS A & M,Huskers,BOWL,3,3,0,\n",
       {6, "Texas A&M", 3, "Nebraska", 3, 0.0f, "BOWL", "NAT", 8, 3}},
      {"open: home favourite, quarter point kept",
       std::string(kOpenHeader) + "2,regular,0,Texas,Nebraska,24,20,-3.25\n",
       {2, "Texas", 24, "Nebraska", 20, -3.25f, "HOME", "ART", 8, 3}},
      {"open: away favourite, neutral site",
       std::string(kOpenHeader) + "2,regular,true,Texas,Aggies,24,20,6\n",
       {2, "Texas A&M", 20, "Texas", 24, -6.0f, "NEUT", "NAT", 8, 8}},
      {"open: postseason goes to the bowl week whatever its week",
       std::string(kOpenHeader) + "1,postseason,1,Nebraska,Texas,17,24,\n",
       {16, "Nebraska", 17, "Texas", 24, 0.0f, "BOWL", "NAT", 3, 8}},
      {"open: week 15 of the regular season is no fold",
       std::string(kOpenHeader) + "15,regular,FALSE,Nebraska,Texas,,,\n",
       {15, "Nebraska", 0, "Texas", 0, 0.0f, "HOME", "NAT", 3, 8}},
      {"open: week 16 of the regular season folds into 15",
       std::string(kOpenHeader) + "16,regular,FALSE,Nebraska,Texas,,,\n",
       {15, "Nebraska", 0, "Texas", 0, 0.0f, "HOME", "NAT", 3, 8},
       1},
      {"open: home_spread spelling, no season type or neutral column",
       "home_team,away_team,week,home_points,away_points,home_spread\n"
       "Nebraska,Texas,9,10,13,2\n",
       {9, "Texas", 13, "Nebraska", 10, -2.0f, "AWAY", "NAT", 8, 3}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto plan = Plan(c.csv);
    ASSERT_TRUE(plan) << plan.error();
    // The message may call front() because the streamed text is evaluated only when the check
    // fails, that is when the list is not empty.
    EXPECT_TRUE(plan->summary.refused.empty())
        << plan->summary.refused.front().line << ": " << plan->summary.refused.front().reason;
    ASSERT_EQ(plan->games.size(), 1u);
    EXPECT_EQ(Describe(plan->games[0]), Describe(MakeGame(c.record)));
    EXPECT_EQ(plan->summary.added, 1);
    EXPECT_EQ(plan->summary.weeks_folded, c.folded);
  }
}

TEST(SeasonImport, BadRowsAreRefusedWithTheirLineAndReason) {
  struct Case {
    const char* name;
    std::string row;
    const char* reason;
  };
  // Reasons quote the field as the row has it, but each control character becomes one '?', even a
  // C1 control that takes two bytes in UTF-8. At most 40 characters are kept: 40 letters are shown
  // whole, and a 41st is replaced by three dots.
  const Case kCases[] = {
      {"week 0", "0,,Texas,Nebraska,HOME,1,2,,", "week \"0\" is outside 1-16"},
      {"week 17", "17,,Texas,Nebraska,HOME,1,2,,", "week \"17\" is outside 1-16"},
      {"week not a number", "two,,Texas,Nebraska,HOME,1,2,,", "week \"two\" is outside 1-16"},
      {"score 256", "1,,Texas,Nebraska,HOME,256,2,,", "score \"256\" is not a whole number 0-255"},
      {"negative score", "1,,Texas,Nebraska,HOME,-1,2,,",
       "score \"-1\" is not a whole number 0-255"},
      {"fractional score", "1,,Texas,Nebraska,HOME,7.5,2,,",
       "score \"7.5\" is not a whole number 0-255"},
      {"one score missing", "1,,Texas,Nebraska,HOME,7,,,", "only one of the two scores is given"},
      {"line not a number", "1,,Texas,Nebraska,HOME,1,2,PK,", "line \"PK\" is not a number"},
      {"line beyond 100", "1,,Texas,Nebraska,HOME,1,2,-100.5,",
       "line \"-100.5\" is beyond -100 to 100"},
      {"line NaN", "1,,Texas,Nebraska,HOME,1,2,nan,", "line \"nan\" is not a number"},
      {"line infinite", "1,,Texas,Nebraska,HOME,1,2,-inf,", "line \"-inf\" is not a number"},
      {"same team", "1,,Texas,TEXAS,HOME,1,2,,", "the same team on both sides: \"Texas\""},
      {"bad site", "1,,Texas,Nebraska,ROAD,1,2,,",
       "site \"ROAD\" is none of HOME, AWAY, NEUT, BOWL"},
      {"bad surface", "1,,Texas,Nebraska,HOME,1,2,,MUD", "surface \"MUD\" is neither NAT nor ART"},
      {"two unknown teams", "1,,Podunk,Nowhere U,HOME,1,2,,",
       "neither team is in the team list: \"Podunk\", \"Nowhere U\""},
      {"empty name", "1,,Texas,,HOME,1,2,,", "a team name is empty"},
      {"too few fields", "1,,Texas,Nebraska,HOME,1,2", "too few fields (7 of 9)"},
      {"control bytes never reach the message", "1,,Texas,Nebraska,\x1b[2J,1,2,,",
       "site \"?[2J\" is none of HOME, AWAY, NEUT, BOWL"},
      {"a C1 control is one '?' and no cut",
       "1,,Texas,Nebraska,\xC2\x9B"
       "2J,1,2,,",
       "site \"?2J\" is none of HOME, AWAY, NEUT, BOWL"},
      {"a field of 40 characters is whole",
       "1,,Texas,Nebraska,HOME,1,2,,MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
       "surface \"MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM\" is neither NAT nor ART"},
      {"a longer one is cut",
       "1,,Texas,Nebraska,HOME,1,2,,MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
       "surface \"MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM...\" is neither NAT nor ART"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto plan = Plan(std::string(kOwnHeader) + "1,,Texas,Nebraska,HOME,1,2,,\n" + c.row + "\n");
    ASSERT_TRUE(plan) << plan.error();
    ASSERT_EQ(plan->summary.refused.size(), 1u);
    EXPECT_EQ(plan->summary.refused[0].line, 3);
    // The whole text is compared, so any change to the wording of a reason has to be made in this
    // table too.
    EXPECT_EQ(plan->summary.refused[0].reason, c.reason);
    EXPECT_EQ(plan->games.size(), 1u) << "only the good row is planned";
  }
  // The open-data shape's own columns.
  auto plan = Plan(std::string(kOpenHeader) + "3,spring,0,Texas,Nebraska,1,2,\n" +
                   "3,regular,maybe,Texas,Nebraska,1,2,\n");
  ASSERT_TRUE(plan) << plan.error();
  // The rows are refused for different columns, each with its own reason, and neither stops the
  // other from being read.
  ASSERT_EQ(plan->summary.refused.size(), 2u);
  EXPECT_EQ(plan->summary.refused[0].reason,
            "season type \"spring\" is neither regular nor postseason");
  EXPECT_EQ(plan->summary.refused[1].reason, "neutral site \"maybe\" is none of true, false, 1, 0");
}

// A bad closing total or opening line refuses its row and marks nothing.
TEST(SeasonImport, BadTotalsAndOpeningLinesRefuseTheirRow) {
  // Adds the closing total and the opening line after the spread. The other fields of each row are
  // valid, so only these two can cause the refusal.
  const std::string header =
      "week,season_type,neutral_site,home_team,away_team,home_points,away_points,spread_home,"
      "over_under,spread_open\n";
  struct Case {
    const char* name;
    const char* fields;  // over_under, spread_open
    const char* reason;
  };
  // Several values lie within 10 to 200 and are refused for the way they are written: "1e2" would
  // be 100, and "50.125" has a third decimal. 9.5 and 200.5 lie just outside the range.
  const Case kCases[] = {
      {"total not a number", "fifty,", "total \"fifty\" is not a number from 10 to 200"},
      {"total 0", "0,", "total \"0\" is not a number from 10 to 200"},
      {"total below 10", "9.5,", "total \"9.5\" is not a number from 10 to 200"},
      {"total beyond 200", "200.5,", "total \"200.5\" is not a number from 10 to 200"},
      {"total NaN", "nan,", "total \"nan\" is not a number from 10 to 200"},
      {"total with a sign", "+50,", "total \"+50\" is not a number from 10 to 200"},
      {"total with an exponent", "1e2,", "total \"1e2\" is written with an exponent"},
      {"total with three decimals", "50.125,", "total \"50.125\" has more than two decimals"},
      {"opening line not a number", "50,PK", "opening line \"PK\" is not a number"},
      {"opening line infinite", "50,inf", "opening line \"inf\" is not a number"},
      {"opening line with two signs", "50,+-3", "opening line \"+-3\" has two signs"},
      {"opening line with an exponent", "50,1e-45",
       "opening line \"1e-45\" is written with an exponent"},
      {"opening line with three decimals", "50,-3.125",
       "opening line \"-3.125\" has more than two decimals"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto bad = Plan(header + "2,regular,0,Nebraska,Texas,20,24,3," + c.fields + "\n");
    ASSERT_TRUE(bad) << bad.error();
    ASSERT_EQ(bad->summary.refused.size(), 1u);
    EXPECT_EQ(bad->summary.refused[0].reason, c.reason);
    // The row's valid scores and spread are dropped with it; a row is never half taken.
    EXPECT_TRUE(bad->games.empty());
  }
}

TEST(SeasonImport, FilesThatCannotBeReadAreRefusedWhole) {
  struct Case {
    const char* name;
    std::string csv;
    const char* message;
  };
  // The bad byte is followed by a separate literal because a hex escape runs on over every hex
  // digit after it, and the b of "braska" is one. In the last case "Home Team" is the same column
  // as home_team, so columns 2 and 6 clash.
  const Case kCases[] = {
      {"not UTF-8",
       std::string(kOwnHeader) + "1,,Texas,N\xE9"
                                 "braska,HOME,1,2,,\n",
       "line 2: the text is not UTF-8"},
      {"neither shape", "week,team,opponent\n1,Texas,Nebraska\n",
       "the header names neither first_team and second_team nor home_team and away_team"},
      {"own shape without site", "week,first_team,second_team,first_score,second_score\n",
       "the header has no column site"},
      {"open shape without points", "week,home_team,away_team,home_points\n",
       "the header has no column away_points"},
      {"empty file", "", "the file has no header row"},
      {"a column named twice", "week,home_team,away_team,home_points,away_points,Home Team\n",
       "line 1: the header names column \"Home Team\" twice (columns 2 and 6)"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto plan = Plan(c.csv);
    // There is no plan at all here, unlike a bad row, which leaves a plan with a refusal in it.
    ASSERT_FALSE(plan);
    EXPECT_EQ(plan.error(), c.message);
  }
}

// One game given twice in a file: the same values again (from either side)
// change nothing, what the first row left out may come with the second, and
// another value is refused naming both rows.
TEST(SeasonImport, AGameGivenTwiceWithOtherValuesIsRefusedNamingBothRows) {
  // The own shape works without the date and surface columns and can carry a total.
  const std::string header =
      "week,first_team,second_team,site,first_score,second_score,line,total\n";
  const std::string first = "1,Texas,Nebraska,HOME,21,14,-3,50\n";
  struct Case {
    const char* name;
    const char* second;
    const char* reason;  // empty: taken
  };
  const Case kCases[] = {
      {"the same row", "1,Texas,Nebraska,HOME,21,14,-3,50", ""},
      {"the same from the other side", "1,Nebraska,Texas,AWAY,14,21,3,50", ""},
      {"a row with less", "1,Nebraska,Texas,AWAY,,,,", ""},
      {"other scores", "1,Texas,Nebraska,HOME,21,17,-3,50",
       "week 1 \"Texas\" v \"Nebraska\" is given at row 2 with another scores"},
      {"another line and total", "1,Nebraska,Texas,AWAY,14,21,-2,51",
       "week 1 \"Texas\" v \"Nebraska\" is given at row 2 with another line and total"},
  };
  // Each case runs with no stored game and again with the game stored without scores or line,
  // since a repeat must be judged against the earlier row whether that row added the game or
  // updated it.
  for (const std::vector<GameRecord>& stored :
       {std::vector<GameRecord>{},
        std::vector<GameRecord>{
            MakeGame({1, "Texas", 0, "Nebraska", 0, 0.0f, "HOME", "ART", 8, 3})}}) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(testing::Message()
                   << c.name << (stored.empty() ? ", new game" : ", stored game"));
      auto plan = Plan(header + first + c.second + "\n", stored);
      ASSERT_TRUE(plan) << plan.error();
      ASSERT_EQ(plan->games.size(), 1u);
      // The first row's values stand in every case, also after a refused second row.
      EXPECT_EQ(plan->games[0].Score1, 21);
      EXPECT_EQ(plan->games[0].Line, -3.0f);
      EXPECT_EQ(plan->games[0].Total, 50.0f);
      // An accepted repeat is counted in repeated and not in refused_count.
      if (*c.reason == '\0') {
        EXPECT_EQ(plan->summary.refused_count, 0);
        EXPECT_EQ(plan->summary.repeated, 1);
      } else {
        ASSERT_EQ(plan->summary.refused_count, 1);
        EXPECT_EQ(plan->summary.refused[0].line, 3);
        EXPECT_EQ(plan->summary.refused[0].reason, c.reason);
      }
    }
  }
  // A total the first row left out comes with the second.
  auto more = Plan(header + "1,Texas,Nebraska,HOME,21,14,-3,\n" + first);
  ASSERT_TRUE(more && more->summary.refused_count == 0);
  EXPECT_EQ(more->games[0].Total, 50.0f);
}

TEST(SeasonImport, GamesAlreadyThereAreUpdatedNeverDuplicated) {
  // Weeks 1 and 3 are waiting for scores, and week 2 is complete, so updates and an untouched game
  // are seen in one import.
  const std::vector<GameRecord> before = {
      MakeGame({1, "Texas", 0, "Nebraska", 0, 0.0f, "HOME", "ART", 8, 3}),
      MakeGame({2, "Nebraska", 10, "Texas A&M", 7, -3.0f, "HOME", "NAT", 3, 8}),
      MakeGame({3, "Texas", 0, "Texas A&M", 0, 0.0f, "HOME", "ART", 8, 8}),
  };
  // Week 1: Nebraska named first, favoured by 6: the game turns round with
  // its line, and takes the scores. Week 2: the same line and scores.
  // Week 3: teams named the other way round, scores only. Week 4: new.
  const std::string csv = std::string(kOwnHeader) +
                          "1,,Nebraska,Texas,AWAY,28,21,-6,\n"
                          "2,,Texas A&M,Nebraska,AWAY,7,10,3,\n"
                          "3,,Texas A&M,Texas,AWAY,13,17,,\n"
                          "4,,Nebraska,Texas,HOME,,,,\n";
  auto plan = Plan(csv, before);
  ASSERT_TRUE(plan) << plan.error();
  const ImportSummary& s = plan->summary;
  // The counts do not add up to the rows: week 1 counts under both lines_set and scores_set, week
  // 3 under scores_set, week 2 under unchanged and week 4 under added.
  EXPECT_EQ(s.rows, 4);
  EXPECT_EQ(s.added, 1);
  EXPECT_EQ(s.lines_set, 1);
  EXPECT_EQ(s.scores_set, 2);
  EXPECT_EQ(s.unchanged, 1);
  ASSERT_EQ(plan->games.size(), 4u);
  // Scores, conferences and site turn with the teams: Texas at home becomes Nebraska away. The row
  // gives no surface, and ART stays.
  EXPECT_EQ(Describe(plan->games[0]),
            Describe(MakeGame({1, "Nebraska", 28, "Texas", 21, -6.0f, "AWAY", "ART", 3, 8})));
  EXPECT_EQ(Describe(plan->games[1]), Describe(before[1]));
  // Without a line there is no reason to turn the game, so the row's 13-17 is written to the
  // stored sides as Texas 17, Texas A&M 13.
  EXPECT_EQ(Describe(plan->games[2]),
            Describe(MakeGame({3, "Texas", 17, "Texas A&M", 13, 0.0f, "HOME", "ART", 8, 8})));
  // A new game goes after the stored ones, whose record positions do not move.
  EXPECT_EQ(plan->games[3].Week, 4);

  // The same file again changes nothing.
  auto again = Plan(csv, plan->games);
  ASSERT_TRUE(again) << again.error();
  // The planned games already hold every value of the file, in whichever direction each row gives
  // them, so nothing is left to write.
  EXPECT_FALSE(again->records_changed);
  EXPECT_EQ(again->summary.unchanged, 4);
  EXPECT_EQ(again->summary.added + again->summary.lines_set + again->summary.scores_set, 0);
  ASSERT_EQ(again->games.size(), plan->games.size());
  for (size_t i = 0; i < again->games.size(); ++i) {
    // Comparing encoded bytes also covers fields that Describe leaves out but the record holds.
    EXPECT_EQ(EncodeGame(again->games[i]), EncodeGame(plan->games[i])) << "record " << i + 1;
  }
}

// A row's line is read from its first team's side. A stored game whose
// favourite is Team2 (positive line) and a row saying the same keeps its
// sides; any other line from the other side turns the game round.
TEST(SeasonImport, AStoredLineFromTheRowsSideStaysAndAnyOtherTurnsTheGame) {
  struct Case {
    const char* name;
    float stored;     // Texas is Team1
    const char* row;  // first team, second team and line
    const char* team1_after;
    float line_after;
    int lines_set;
  };
  // In the first row Texas stays Team1 with 3.0, because the file says just what is stored. A line
  // of 4 differs, so the game turns to Nebraska -4. The third row gives the same margin but from
  // Nebraska's side, so it turns too. In the last row Nebraska's 3 is Texas's -3, which is already
  // stored.
  const Case kCases[] = {
      {"Team2 favoured, the same", 3.0f, "Texas,Nebraska,HOME,,,3", "Texas", 3.0f, 0},
      {"Team2 favoured, by more", 3.0f, "Texas,Nebraska,HOME,,,4", "Nebraska", -4.0f, 1},
      {"Team2 favoured, named first", 3.0f, "Nebraska,Texas,AWAY,,,-3", "Nebraska", -3.0f, 1},
      {"Team1 favoured, the other named", -3.0f, "Nebraska,Texas,AWAY,,,-3", "Nebraska", -3.0f, 1},
      {"Team1 favoured, the same", -3.0f, "Nebraska,Texas,AWAY,,,3", "Texas", -3.0f, 0},
  };
  for (const Case& c : kCases) {
    const std::vector<GameRecord> before = {
        MakeGame({1, "Texas", 0, "Nebraska", 0, c.stored, "HOME", "ART", 8, 3})};
    auto plan = Plan(std::string(kOwnHeader) + "1,," + c.row + ",\n", before);
    ASSERT_TRUE(plan) << c.name << ": " << plan.error();
    ASSERT_EQ(plan->games.size(), 1u) << c.name;
    EXPECT_EQ(plan->games[0].Team1, testing_support::Name(c.team1_after)) << c.name;
    EXPECT_EQ(plan->games[0].Line, c.line_after) << c.name;
    EXPECT_EQ(plan->summary.lines_set, c.lines_set) << c.name;
    // The rows give no scores, so the line is the only thing that can change the records. A turned
    // game counts as changed even when the margin stays at 3.
    EXPECT_EQ(plan->records_changed, c.lines_set > 0) << c.name;
  }
}

// A game played without a line had none and is marked; one not played yet
// is waiting for its line and is not; a row with a line clears the mark.
TEST(SeasonImport, OnlyGamesPlayedWithoutALineAreMarkedAndALineClearsTheMark) {
  std::vector<GameRecord> before = {
      MakeGame({1, "Texas", 0, "Nebraska", 0, -4.0f, "HOME", "ART", 8, 3}),
      MakeGame({5, "Texas", 0, "Nebraska", 0, 0.0f, "HOME", "ART", 8, 3}),
  };
  // Week 5 starts out marked as having had no line, so that the import has a mark to clear.
  before[1].NoLine = true;
  auto plan = Plan(std::string(kOwnHeader) +
                       "1,,Texas,Nebraska,HOME,1,0,,\n"    // a line is stored: no mark
                       "2,,Texas,Nebraska,HOME,,,,\n"      // not played, no line yet
                       "3,,Nebraska,Texas,HOME,,,2.5,\n"   // a line
                       "4,,Texas,Nebraska,HOME,20,10,,\n"  // played without a line
                       "5,,Texas,Nebraska,HOME,,,-1,\n",   // a line for a marked game
                   before);
  ASSERT_TRUE(plan) << plan.error();
  ASSERT_EQ(plan->games.size(), 5u);
  struct Expected {
    int16_t week;
    bool marked;
    bool mark_written;
  };
  // Stored games keep their places and new ones follow in file order, so the weeks run 1, 5, 2, 3,
  // 4. Week 5 has mark_written set although it ends unmarked, because clearing the mark is a value
  // to write as well.
  const Expected kExpected[] = {
      {1, false, false}, {5, false, true}, {2, false, false}, {3, false, false}, {4, true, true}};
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(plan->games[i].Week, kExpected[i].week);
    EXPECT_EQ(plan->games[i].NoLine, kExpected[i].marked);
    // The bit says that the import decides the mark; NoLine says what the mark is. Both are needed
    // to tell a cleared mark from one left alone.
    EXPECT_EQ((plan->given[i] & kGivenMark) != 0, kExpected[i].mark_written);
  }
  EXPECT_EQ(plan->games[3].Team1, testing_support::Name("Texas"));
}

TEST(SeasonImport, ACodecTurnsNamesBeyondAsciiIntoRecordText) {
  // The team list holds record text, where the accented letter is one CP437 byte, 0x82, while the
  // CSV writes it as two UTF-8 bytes. The names can only match once one side is converted.
  const std::vector<TeamRecord> teams = {MakeTeam(text::Utf8ToCp437("San Jos\xC3\xA9 St"), 9, 1)};
  const std::string csv = std::string(kOpenHeader) +
                          "1,regular,0,San Jos\xC3\xA9 St,Caf\xC3\xA9 College,1,0,\n"
                          "2,regular,0,San Jose State,SAN JOS\xC3\xA9 ST,1,0,\n";
  const TextCodec codec{text::Utf8ToCp437, text::Cp437ToUtf8};
  // The alias target is given in UTF-8 like the CSV, so it has to go through the codec too before
  // it can match the listed name.
  auto plan = PlanImport(csv, {}, teams, {{"San Jose State", "San Jos\xC3\xA9 St"}}, 23, codec);
  ASSERT_TRUE(plan) << plan.error();
  ASSERT_EQ(plan->games.size(), 1u);
  EXPECT_EQ(plan->games[0].Team1.Trimmed(), "San Jos\x82 St");
  EXPECT_EQ(plan->games[0].Team2.Trimmed(), "Caf\x82 College");
  // In the second row both names lead to the same team, one through the alias and one by loose
  // match. The reason quotes the first name as the file spells it.
  ASSERT_EQ(plan->summary.refused.size(), 1u);
  EXPECT_EQ(plan->summary.refused[0].reason, "the same team on both sides: \"San Jose State\"");
  // Without the codec the name is no CP437 text, and no team is found.
  EXPECT_EQ(TeamNameMatch(teams, {}).Find("San Jos\xC3\xA9 St"), -1);
}

// The name match as a pass over the list per name, from its end (the last
// team of a name wins), then over the aliases from their end.
int PlainMatch(const std::vector<TeamRecord>& teams, const AliasPairs& aliases,
               std::string_view name) {
  // Text of blanks alone returns early, because substr throws when it is given npos as its start.
  auto trim = [](std::string_view t) {
    const size_t first = t.find_first_not_of(" \t");
    return first == std::string_view::npos
               ? std::string()
               : std::string(t.substr(first, t.find_last_not_of(" \t") - first + 1));
  };
  // Goes over the whole list for an exact match before trying a loose one, so an exact name
  // anywhere in the list wins over a loose match nearer the end.
  auto listed = [&](std::string_view n) {
    const std::string exact = trim(n);
    // Compares before it decrements, so the index goes from the last team down to 0 and the loop
    // ends without using a wrapped value.
    for (size_t i = teams.size(); i-- > 0;) {
      if (teams[i].TeamName.Trimmed() == exact) {
        return static_cast<int>(i);
      }
    }
    const std::string loose = text::LooseName(exact);
    // An empty loose name is skipped, or a name such as "..." could match any other that also
    // reduces to nothing. An empty name can still match a blank team name in the exact pass above.
    for (size_t i = teams.size(); !loose.empty() && i-- > 0;) {
      if (text::LooseName(teams[i].TeamName.Trimmed()) == loose) {
        return static_cast<int>(i);
      }
    }
    return -1;
  };
  // Listed names come before aliases, so an alias spelled like a listed team has no effect.
  if (const int i = listed(name); i >= 0) {
    return i;
  }
  const std::string loose = text::LooseName(trim(name));
  for (size_t a = aliases.size(); !loose.empty() && a-- > 0;) {
    // An alias whose target is not listed is passed over, so an earlier alias of the same name
    // still gets its turn.
    if (text::LooseName(trim(aliases[a].first)) == loose && listed(aliases[a].second) >= 0) {
      return listed(aliases[a].second);
    }
  }
  return -1;
}

TEST(SeasonImport, TheNameMatchFindsTheTeamsAPassOverTheListFinds) {
  // Spellings that differ in case, punctuation and padding; names that stand
  // twice; aliases that clash with each other and with listed names.
  const std::vector<std::string> spellings = {"Texas A&M", "TEXAS AM", " texas a&m ", "Miami (OH)",
                                              "Miami OH",  "Miami",    "Rice",        "R.I.C.E.",
                                              "...",       "Navy",     "Army ",       ""};
  // mt19937 gives the same numbers for a seed on every platform, so a failure reported with its
  // seed can be run again.
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    std::mt19937 rng(seed);
    // Uses a plain remainder because the results of the standard distributions differ between
    // libraries.
    auto pick = [&] { return spellings[rng() % spellings.size()]; };
    std::vector<TeamRecord> teams;
    for (int t = 0; t < 6; ++t) {
      teams.push_back(MakeTeam(pick()));
    }
    AliasPairs aliases;
    for (int a = 0; a < 4; ++a) {
      // The compiler chooses which pick() runs first, so a pair may come out the other way round
      // on another compiler. Both matchers get the same list either way.
      aliases.emplace_back(pick(), pick());
    }
    const TeamNameMatch match(teams, aliases);
    // Looks up every spelling, also those that no team or alias of this seed uses, so that a
    // result of -1 is compared as well.
    for (const std::string& name : spellings) {
      EXPECT_EQ(match.Find(name), PlainMatch(teams, aliases, name))
          << "seed " << seed << " name \"" << name << "\"";
    }
  }
}

std::string ReadText(const std::filesystem::path& path) {
  // Binary mode keeps line ends as they are in the file. A file that cannot be opened reads as
  // empty text, which PlanImport refuses for having no header row.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SeasonImport, TheSharedSeasonCsvGivesTheSampleSeasonsRecords) {
  const std::filesystem::path source = VARSITRON_SOURCE_DIR;
  auto teams = data::Season::Open(VARSITRON_SAMPLE_DIR).ReadTeams();
  auto sample = data::Season::Open(VARSITRON_SAMPLE_DIR).ReadGames();
  // Must come before the dereferences of teams and sample below.
  ASSERT_TRUE(teams && sample);
  // Without a lower bound an empty sample and an empty plan would agree and the test would show
  // nothing.
  ASSERT_GT(sample->size(), 500u);
  auto plan = PlanImport(ReadText(source / "data" / "season1994_games.csv"), {}, *teams, {}, 94);
  ASSERT_TRUE(plan) << plan.error();
  EXPECT_TRUE(plan->summary.refused.empty());
  ASSERT_EQ(plan->games.size(), sample->size());
  for (size_t i = 0; i < sample->size(); ++i) {
    // Stops at the first difference, since one missing or extra game would make every later record
    // differ too. The order of the games is checked along with their content.
    ASSERT_EQ(EncodeGame(plan->games[i]), EncodeGame((*sample)[i])) << "record " << i + 1;
  }
}

}  // namespace
}  // namespace data

namespace data {
namespace {

TEST(SeasonImport, UniqueNamesKeepTheirLastWordThenTakeANumber) {
  struct Case {
    const char* name;
    std::vector<std::string> taken;  // loose names
    const char* stored;
  };
  // "North Carolina" has exactly 14 characters, so a plain cut of the longer names would give the
  // listed team. "A&T" and a space take 4, which leaves 10 for the start: "North Caro A&T". If
  // that is taken too, a number from 2 upwards takes the end, as in "North Caroli 2", again 14
  // long.
  const Case kCases[] = {
      {"Cal Poly", {}, "Cal Poly"},
      {"North Carolina A&T", {"northcarolina"}, "North Caro A&T"},
      {"North Carolina Central", {"northcarolina"}, "North Caroli C"},
      {"South Carolina State", {"southcarolina"}, "South Carol St"},
      {"North Carolina A&T", {"northcarolina", "northcaroat"}, "North Caroli 2"},
      {"North Carolina A&T", {"northcarolina", "northcaroat", "northcaroli2"}, "North Caroli 3"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.stored);
    // Compares loose names, so a candidate that differs from a taken name only in case, spacing or
    // punctuation is taken as well.
    const auto taken = [&c](std::string_view name) {
      return std::find(c.taken.begin(), c.taken.end(), text::LooseName(name)) != c.taken.end();
    };
    EXPECT_EQ(UniqueName(c.name, 14, taken), c.stored);
  }
}

// Lower-division opponents whose names cut to 14 characters would be listed
// teams are stored apart, each under its own name, with an alias row from
// the full name, so a second import finds them again.
TEST(SeasonImport, UnlistedOpponentsAreNeverMergedIntoListedTeamsOrEachOther) {
  // Both listed names are exactly 14 characters long, the same as the longer opponents' names cut
  // to that length.
  const std::vector<TeamRecord> teams = {MakeTeam("North Carolina", 1),
                                         MakeTeam("South Carolina", 7)};
  const std::string csv = std::string(kOpenHeader) +
                          "1,regular,0,North Carolina,North Carolina A&T,45,0,\n"
                          "2,regular,0,North Carolina,North Carolina Central,42,7,\n"
                          "3,regular,0,South Carolina,South Carolina State,47,21,\n"
                          "4,regular,0,North Carolina A&T,North Carolina,17,20,\n";
  // No aliases are passed, so the stored names have to be made up during this import.
  auto plan = PlanImport(csv, {}, teams, {}, 23);
  ASSERT_TRUE(plan) << plan.error();
  EXPECT_EQ(plan->summary.refused_count, 0);
  ASSERT_EQ(plan->games.size(), 4u);
  const auto names = [](const GameRecord& g) {
    return std::string(g.Team1.Trimmed()) + " v " + std::string(g.Team2.Trimmed());
  };
  EXPECT_EQ(names(plan->games[0]), "North Carolina v North Caro A&T");
  EXPECT_EQ(names(plan->games[1]), "North Carolina v North Caroli C");
  EXPECT_EQ(names(plan->games[2]), "South Carolina v South Carol St");
  // The fourth row has to find the name made for the first row, in the same import and on the
  // other side of the game, and not make a second one.
  EXPECT_EQ(names(plan->games[3]), "North Caro A&T v North Carolina");
  const AliasPairs expected = {{"North Carolina A&T", "North Caro A&T"},
                               {"North Carolina Central", "North Caroli C"},
                               {"South Carolina State", "South Carol St"}};
  // Four rows give three aliases, one for each unlisted team, in the order in which the file first
  // names them.
  EXPECT_EQ(plan->new_aliases, expected);
  EXPECT_EQ(plan->summary.unlisted_added.size(), 3u);

  // With the alias rows the same file changes nothing and adds no name.
  auto again = PlanImport(csv, plan->games, teams, plan->new_aliases, 23);
  ASSERT_TRUE(again) << again.error();
  EXPECT_EQ(again->summary.unchanged, 4);
  EXPECT_TRUE(again->summary.unlisted_added.empty());
  EXPECT_FALSE(again->records_changed);
}

Result<ImportPlan> PlanWith(const std::string& csv,
                            const ImportOptions& options,
                            const std::vector<GameRecord>& games = {}) {
  // Takes the overload with ImportOptions, which reads its text through WholeText. The {} leaves
  // the codec at its default.
  return PlanImport(WholeText(csv), games, kTeams, kAliases, 94, {}, options);
}

// A file split at semicolons or tabs (found from its header, or given)
// reads as the comma file does, quotes taking the other delimiters into a
// field; where a semicolon or tab splits the fields a comma may be the
// decimal point.
TEST(SeasonImport, FieldsSplitAtSemicolonsOrTabsReadAsACommaFileDoes) {
  // Carries the other delimiters inside quotes, a semicolon in the team name and a comma in the
  // notes, so a split that ignored quotes would shift the fields.
  const std::string comma =
      "week,home_team,away_team,home_points,away_points,spread_home,over_under,notes\n"
      "2,Texas,\"Podunk; Tech\",24,20,-3.5,47.5,\"a, b\"\n";
  struct Case {
    const char* name;
    std::string csv;
    char delimiter;
  };
  // With semicolons "-3,5" must read as -3.5 and "47,5" as 47.5. The last case gives the
  // delimiter, and the comma in "notes,x" is then part of that column's name.
  const Case kCases[] = {
      {"commas", comma, kCsvFindDelimiter},
      {"semicolons, decimal commas",
       "week;home_team;away_team;home_points;away_points;spread_home;over_under;notes\n"
       "2;Texas;\"Podunk; Tech\";24;20;-3,5;47,5;a, b\n",
       kCsvFindDelimiter},
      {"tabs, decimal points",
       "week\thome_team\taway_team\thome_points\taway_points\tspread_home\tover_under\tnotes\n"
       "2\tTexas\t\"Podunk; Tech\"\t24\t20\t-3.5\t47.5\ta, b\n",
       kCsvFindDelimiter},
      {"semicolons given, a header of one column",
       "week;home_team;away_team;home_points;away_points;spread_home;over_under;notes,x\n"
       "2;Texas;\"Podunk; Tech\";24;20;-3,5;47,5;a, b\n",
       kCsvSemicolon},
  };
  auto expected = PlanWith(comma, {});
  ASSERT_TRUE(expected) << expected.error();
  ASSERT_EQ(expected->games.size(), 1u);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ImportOptions options;
    options.delimiter = c.delimiter;
    auto plan = PlanWith(c.csv, options);
    ASSERT_TRUE(plan) << plan.error();
    EXPECT_EQ(plan->summary.refused_count, 0)
        << (plan->summary.refused.empty() ? "" : plan->summary.refused[0].reason);
    ASSERT_EQ(plan->games.size(), 1u);
    EXPECT_EQ(Describe(plan->games[0]), Describe(expected->games[0]));
    // Comparing with the comma file only shows that the two agree; the name and the total are also
    // checked against fixed values. Describe does not print the total.
    EXPECT_EQ(plan->games[0].Team2, testing_support::Name("Podunk; Tech"));
    EXPECT_EQ(plan->games[0].Total, 47.5f);
  }
  // In a comma file a decimal comma is no number.
  auto quoted = PlanWith(std::string(kOpenHeader) + "2,regular,0,Texas,Nebraska,24,20,\"-3,5\"\n", {});
  ASSERT_TRUE(quoted) << quoted.error();
  // In a comma file the quotes keep "-3,5" in one field, so the row has the right number of fields
  // and is refused for its line.
  ASSERT_EQ(quoted->summary.refused.size(), 1u);
  EXPECT_EQ(quoted->summary.refused[0].reason, "line \"-3,5\" is not a number");
  // Nor is a comma beside a point where semicolons split the fields.
  auto both = PlanWith("week;home_team;away_team;home_points;away_points;spread_home\n"
                       "2;Texas;Nebraska;24;20;-1.003,5\n",
                       {});
  ASSERT_TRUE(both) << both.error();
  ASSERT_EQ(both->summary.refused.size(), 1u);
  EXPECT_EQ(both->summary.refused[0].reason, "line \"-1.003,5\" is not a number");

  // A header split at the wrong delimiter says which one it holds.
  const std::string semicolons = "week;home_team;away_team;home_points;away_points\n";
  const std::string tabs = "week\thome_team\taway_team\thome_points\taway_points\n";
  struct Wrong {
    std::string header;
    char delimiter;
    const char* message;
  };
  // The hint is added to the usual header error when the header holds another delimiter. In the
  // last case splitting at semicolons was found without being asked for, and the comma in "x,y" is
  // still reported because home_points is missing.
  const Wrong kWrong[] = {
      {semicolons, kCsvComma,
       "the header names neither first_team and second_team nor home_team and away_team; its "
       "fields were split at \",\", but it holds \";\" (give --delimiter ';')"},
      {tabs, kCsvSemicolon,
       "the header names neither first_team and second_team nor home_team and away_team; its "
       "fields were split at \";\", but it holds tabs (give --delimiter tab)"},
      {"week;home_team;away_team;x,y\n", kCsvFindDelimiter,
       "the header has no column home_points; its fields were split at \";\", but it holds "
       "\",\" (give --delimiter ',')"},
  };
  for (const Wrong& w : kWrong) {
    SCOPED_TRACE(w.header);
    ImportOptions options;
    options.delimiter = w.delimiter;
    auto plan = PlanWith(w.header, options);
    // The texts hold a header and no rows, so the error must come from the header alone.
    ASSERT_FALSE(plan);
    EXPECT_EQ(plan.error(), w.message);
  }
}

// A file without points columns sets lines and totals of stored games and
// adds new games without scores; it never changes a score, and a played
// game it gives no line keeps its mark as it is.
TEST(SeasonImport, AFileOfLinesOnlySetsLinesAndTotalsAndNoScore) {
  // Both games are already played. The first has a line and the second has none and is not marked.
  const std::vector<GameRecord> before = {
      MakeGame({1, "Texas", 21, "Nebraska", 14, -3.0f, "HOME", "ART", 8, 3}),
      MakeGame({2, "Texas", 30, "Texas A&M", 3, 0.0f, "HOME", "ART", 8, 8}),
  };
  const std::string csv =
      "week,home_team,away_team,spread_home,over_under\n"
      "1,Texas,Nebraska,2,48\n"      // Nebraska now favoured: the game turns with its scores
      "2,Texas,Texas A&M,,\n"        // no line given: nothing marked
      "3,Nebraska,Texas A&M,-7,\n";  // a new game, not played
  auto plan = Plan(csv, before);
  ASSERT_TRUE(plan) << plan.error();
  const ImportSummary& s = plan->summary;
  // Set because the header has neither points column, not because the score fields of the rows are
  // empty.
  EXPECT_TRUE(s.lines_only);
  EXPECT_EQ(s.refused_count, 0);
  EXPECT_EQ(s.added, 1);
  // lines_set counts stored games, here week 1, and lines_new counts added ones, here week 3. Week
  // 2 is the one left without a line.
  EXPECT_EQ(s.lines_set, 1);
  EXPECT_EQ(s.lines_new, 1);
  EXPECT_EQ(s.scores_set + s.scores_new, 0);
  EXPECT_EQ(s.without_line, 1);
  ASSERT_EQ(plan->games.size(), 3u);
  // A spread of 2 for Texas makes Nebraska the favourite by 2. The stored 21-14 turns with the
  // teams and becomes 14-21, so each team keeps its score.
  EXPECT_EQ(Describe(plan->games[0]),
            Describe(MakeGame({1, "Nebraska", 14, "Texas", 21, -2.0f, "AWAY", "ART", 3, 8})));
  EXPECT_EQ(plan->games[0].Total, 48.0f);
  EXPECT_EQ(Describe(plan->games[1]), Describe(before[1]));
  // A played game without a line is marked only when the file gives its scores; this file cannot
  // say that the game had no line.
  EXPECT_EQ(plan->given[1] & kGivenMark, 0);
  EXPECT_EQ(Describe(plan->games[2]),
            Describe(MakeGame({3, "Nebraska", 0, "Texas A&M", 0, -7.0f, "HOME", "NAT", 3, 8})));
  const std::vector<std::string> lines = SummaryLines(s);
  // The summary leaves out its line on scores altogether and does not show it with a count of 0.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.starts_with("scores set"); }),
            0);

  // Points columns are both there or both absent, and a file with neither
  // gives a line, a total or an opening line.
  for (const char* header : {"week,home_team,away_team,home_points,spread_home\n",
                             "week,home_team,away_team,neutral_site\n"}) {
    auto refused = Plan(header);
    ASSERT_FALSE(refused) << header;
    // The first header has one points column, so the other is named as missing. The second has no
    // points and no line, total or opening line either, so it is not a file of lines and
    // home_points is asked for.
    EXPECT_EQ(refused.error(), std::string("the header has no column ") +
                                   (std::string(header).find("home_points") != std::string::npos
                                        ? "away_points"
                                        : "home_points"));
  }
}

TEST(SeasonImport, TheMedianOfAnEvenCountIsTheMeanOfTheMiddleToAQuarterPoint) {
  struct Case {
    std::vector<float> values;
    float median;
  };
  // The values need not be sorted: 48.5, 47, 51 and 49 have 48.5 and 49 in the middle, and their
  // mean is 48.75. A mean of 3.125 is rounded to 3.25 and -3.125 to -3.25, so a line and its
  // mirror image from the other side round alike.
  const Case kCases[] = {
      {{-3.0f}, -3.0f},
      {{-7.0f, -3.0f, -4.0f}, -4.0f},
      {{-3.0f, -3.5f}, -3.25f},
      {{-3.0f, -3.25f}, -3.25f},  // -3.125: an eighth goes away from zero
      {{3.0f, 3.25f}, 3.25f},
      {{48.5f, 47.0f, 51.0f, 49.0f}, 48.75f},
      {{1.0f, -1.0f}, 0.0f},
  };
  for (const Case& c : kCases) {
    // Exact comparison works because quarter points have an exact value in binary floating point.
    EXPECT_EQ(MedianLine(c.values), c.median) << testing::PrintToString(c.values);
  }
}

// A file with a provider column gives a game in several rows: without
// --provider each game takes the median of its rows' lines, totals and
// opening lines (each row's line read from its own first team's side); with
// one, only that provider's rows are read.
TEST(SeasonImport, SeveralProvidersRowsOfAGameGiveTheirMedianOrTheProviderAsked) {
  // From Texas's side the lines of week 1 are -3, -7 and -4, so the median is -4. Bovada's
  // repeated row must not count twice: -3, -3, -4 and -7 would give -3.5. Week 2 has two rows, and
  // their mean is -3.25 with a total of 40.5.
  const std::string csv =
      "provider,week,home_team,away_team,home_points,away_points,spread_home,over_under\n"
      "Bovada,1,Texas,Nebraska,21,14,-3,50\n"
      "DraftKings,1,Nebraska,Texas,14,21,7,51\n"  // Texas -7, named the other way
      "ESPN Bet,1,Texas,Nebraska,,,-4,49\n"
      "Bovada,2,Texas,Texas A&M,,,-3,40\n"
      "DraftKings,2,Texas,Texas A&M,,,-3.5,41\n"
      "Bovada,1,Texas,Nebraska,21,14,-3,50\n"  // Bovada's row again: a repeat
      "DraftKings,3,Nebraska,Texas,,,2.5,\n";
  auto plan = PlanWith(csv, {});
  ASSERT_TRUE(plan) << plan.error();
  const ImportSummary& s = plan->summary;
  EXPECT_EQ(s.refused_count, 0) << (s.refused.empty() ? "" : s.refused[0].reason);
  EXPECT_EQ(s.rows, 7);
  // Counts games and not rows: weeks 1 and 2 have rows from more than one provider, and week 3 has
  // a single row.
  EXPECT_EQ(s.several_rows, 2);
  EXPECT_EQ(s.repeated, 1);
  EXPECT_EQ(s.providers, (std::vector<std::string>{"Bovada", "DraftKings", "ESPN Bet"}));
  ASSERT_EQ(plan->games.size(), 3u);
  EXPECT_EQ(Describe(plan->games[0]),
            Describe(MakeGame({1, "Texas", 21, "Nebraska", 14, -4.0f, "HOME", "ART", 8, 3})));
  EXPECT_EQ(plan->games[0].Total, 50.0f);
  EXPECT_EQ(plan->games[1].Line, -3.25f);
  EXPECT_EQ(plan->games[1].Total, 40.5f);
  // The only row gives Nebraska 2.5 at home, so the game is stored from Texas's side as -2.5,
  // away, on Nebraska's field.
  EXPECT_EQ(Describe(plan->games[2]),
            Describe(MakeGame({3, "Texas", 0, "Nebraska", 0, -2.5f, "AWAY", "NAT", 8, 3})));
  const std::vector<std::string> lines = SummaryLines(s);
  // The count looks for the whole line, so the spacing between label and number is part of what is
  // checked.
  EXPECT_EQ(std::count(lines.begin(), lines.end(),
                       "games of several providers    2 (median line taken)"),
            1);

  // One provider's rows only, its name in any case.
  ImportOptions draftkings;
  draftkings.provider = "draftkings";
  auto one = PlanWith(csv, draftkings);
  ASSERT_TRUE(one) << one.error();
  EXPECT_EQ(one->summary.refused_count, 0);
  // Bovada's three rows, the repeated one included, and the one from ESPN Bet are passed over.
  EXPECT_EQ(one->summary.other_providers, 4);
  EXPECT_EQ(one->summary.several_rows, 0);
  EXPECT_FALSE(ProviderProblem(one->summary, draftkings));
  ASSERT_EQ(one->games.size(), 3u);
  // The lines are DraftKings' own and no medians; -7 is its 7 for Nebraska seen from Texas's side.
  EXPECT_EQ(one->games[0].Line, -7.0f);
  EXPECT_EQ(one->games[1].Line, -3.5f);

  // A provider the file does not name, or a file without the column.
  ImportOptions unknown;
  unknown.provider = "Caesars";
  auto none = PlanWith(csv, unknown);
  ASSERT_TRUE(none) << none.error();
  // An unknown provider does not make the plan itself fail. A caller has to ask ProviderProblem,
  // or the import would look like a file without games for it.
  EXPECT_EQ(ProviderProblem(none->summary, unknown),
            "--provider \"Caesars\": the file names no such provider; it holds \"Bovada\", "
            "\"DraftKings\", \"ESPN Bet\"");
  auto no_column = PlanWith(std::string(kOpenHeader) + "2,regular,0,Texas,Nebraska,24,20,-3\n",
                            unknown);
  ASSERT_TRUE(no_column) << no_column.error();
  EXPECT_EQ(ProviderProblem(no_column->summary, unknown),
            "--provider \"Caesars\": the file has no provider column");

  // One provider giving a game twice with another line, or two rows with
  // other scores, refuse the later row.
  auto twice = PlanWith(
      "provider,week,home_team,away_team,home_points,away_points,spread_home\n"
      "Bovada,1,Texas,Nebraska,,,-3\n"
      "ESPN Bet,1,Texas,Nebraska,21,14,-3\n"
      "Bovada,1,Texas,Nebraska,21,14,-4\n"
      "DraftKings,1,Nebraska,Texas,17,21,3\n",
      {});
  ASSERT_TRUE(twice) << twice.error();
  // Line and scores are checked against different rows. Bovada's -4 clashes with its own -3 in row
  // 2. The 17 for Nebraska clashes with the 14 of row 3, because row 2 gave no scores; the line of
  // that last row, 3 for Nebraska, agrees with the others.
  ASSERT_EQ(twice->summary.refused.size(), 2u);
  EXPECT_EQ(twice->summary.refused[0].reason,
            "week 1 \"Texas\" v \"Nebraska\" is given at row 2 with another line by \"Bovada\"");
  EXPECT_EQ(twice->summary.refused[1].reason,
            "week 1 \"Texas\" v \"Nebraska\" is given at row 3 with another scores");
  ASSERT_EQ(twice->games.size(), 1u);
  EXPECT_EQ(twice->games[0].Line, -3.0f);

  // The prices are those of the first row that gives them, from its side.
  auto priced = PlanWith(
      "provider,week,home_team,away_team,spread_home,home_moneyline,away_moneyline\n"
      "A,1,Texas,Nebraska,-3,,\n"
      "B,1,Nebraska,Texas,3,120,-140\n"
      "C,1,Texas,Nebraska,-3,-150,130\n",
      {});
  ASSERT_TRUE(priced) << priced.error();
  ASSERT_EQ(priced->games.size(), 1u);
  EXPECT_EQ(priced->games[0].Team1, testing_support::Name("Texas"));
  // Row A has no prices, so row B's count. Nebraska is at home there, so its 120 goes to Team2 and
  // the away price of -140 to Texas as Team1. The other prices in row C are not used.
  EXPECT_EQ(priced->games[0].Prices.moneyline1, -140);
  EXPECT_EQ(priced->games[0].Prices.moneyline2, 120);
}

}  // namespace
}  // namespace data
