/*
 * Draws the weekly totals box in layers: the frame and labels first, then a column of counts with
 * shares, then the three best bets. The functions share no data, only fixed screen rows, 10 to 13
 * for the counts and 15 to 17 for the bets, so a moved label means moving its figure too. The rest
 * is the box for too little data and the wording of settled results.
 */
#include "predict/predict_screens.h"

#include <string>

#include "platform/colour.h"
#include "predict/week_picks.h"
#include "shell/frames.h"
#include "shell/number_format.h"

namespace predict {

// Labels are written in the heading colour, and the panel colour is set again at the end for the
// figures the caller adds.
void DrawWeeklyTotalsBox(platform::Screen& screen, bool margin_column) {
  screen.SetColour(platform::colours::kPanel);
  shell::DrawBox(screen, 7, 7, 67, 12);
  screen.Put(8, 57, "Weekly Totals");
  screen.SetColour(platform::colours::kPanelHeading);
  screen.Put(9, 32, "(All Games)");
  if (margin_column) {
    screen.Put(9, 45, "(Margin Over 10)");
  }
  const char* const kLabels[] = {"# Of Games Predicted:", "# Of Games Won      :",
                                 "# Of Games Lost     :", "# Of Games Pushed   :"};
  for (int i = 0; i < 4; ++i) {
    screen.Put(10 + i, 10, kLabels[i]);
  }
  screen.Put(15, 10, "** Best Bet **      :");
  screen.Put(16, 10, "Favorite Best Bet   :");
  screen.Put(17, 10, "Underdog Best Bet   :");
  screen.SetColour(platform::colours::kPanel);
}

// With col 32 a count takes 32 to 37 and its share starts at 38. Shares are measured against all
// predicted games, pushes included, not against won plus lost.
void DrawTotalsColumn(platform::Screen& screen,
                      int col,
                      int last_col,
                      int16_t predicted,
                      const int16_t (&won_lost_pushed)[3]) {
  shell::PutCut(screen, 10, col, shell::PlainNumber(static_cast<int>(predicted)), last_col,
                shell::Next::kText);
  for (int i = 0; i < 3; ++i) {
    shell::PutCut(screen, 11 + i, col, shell::PlainNumber(static_cast<int>(won_lost_pushed[i])),
                  col + 5);
    shell::PutCut(screen, 11 + i, col + 6,
                  shell::Picture(Share(won_lost_pushed[i], predicted), ".###"), last_col);
  }
}

// The bets must come as overall, favourite, underdog, the order of the labels on rows 15 to 17.
void DrawBestBets(platform::Screen& screen,
                  const BestBetRow (&bets)[3],
                  std::string_view line_picture) {
  for (int i = 0; i < 3; ++i) {
    screen.Put(15 + i, 32, bets[i].team);
    shell::PutCut(screen, 15 + i, 47, shell::Picture(bets[i].line, line_picture), 52,
                  shell::Next::kText);
    screen.Put(15 + i, 53, bets[i].result);
  }
}

void DrawNotEnoughData(platform::Screen& screen) {
  screen.SetColour(platform::colours::kWindow);
  shell::DrawBox(screen, 13, 6, 20, 4);
  const std::string v(1, shell::glyph::kVertical);
  // Each text is 18 characters, so with both border glyphs it fills the box's width of 20 exactly.
  screen.Put(14, 6, v + " Not Enough DATA  " + v);
  screen.Put(15, 6, v + " To Predict Games " + v);
}

// Results are padded to four characters, so "Win " fills the same cells as "Loss"; kNone gives
// empty text.
std::string_view CheckResultText(Settled result) {
  switch (result) {
    case Settled::kWin:
      return "Win ";
    case Settled::kLoss:
      return "Loss";
    case Settled::kPush:
      return "Push";
    case Settled::kNotPlayed:
      return "NP  ";
    case Settled::kNone:
      break;
  }
  return "";
}

std::string_view PowerResultText(Settled result) {
  switch (result) {
    case Settled::kWin:
      return "WIN ";
    case Settled::kLoss:
      return "LOSS";
    case Settled::kPush:
      return "PUSH";
    case Settled::kNotPlayed:
      return "NP  ";
    case Settled::kNone:
      break;
  }
  return "";
}

}  // namespace predict
