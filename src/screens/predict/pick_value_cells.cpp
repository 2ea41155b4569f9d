/*
 * Writes one pick's betting figures side by side, each cut to its own five cells, and reports
 * trouble in reading the stake basis.
 */
#include "predict/pick_value_cells.h"

#include <string>

#include "shell/frames.h"
#include "shell/number_format.h"

namespace predict {

void PutPrice(platform::Screen& screen, int row, int col, int price) {
  shell::PutCut(screen, row, col, shell::Picture(static_cast<float>(price), "+####"), col + 4,
                shell::Next::kText);
}

void PutStake(platform::Screen& screen, int row, int col, double stake) {
  shell::PutCut(screen, row, col, shell::StakeFigure(stake), col + 4,
                shell::Next::kText);
}

void PutPickValue(platform::Screen& screen, int row, int col, const PickValue& value) {
  PutPrice(screen, row, col, value.price);
  // Without a fair price this field is not written at all, so whatever stood at col + 6 stays
  // there.
  if (value.fair_price) {
    PutPrice(screen, row, col + kValueFieldStep, *value.fair_price);
  }
  // Shares are fractions shown in points: 0.045 is printed as +4.5, and field 2 starts at col +
  // 12.
  auto points = [&](int field, double share) {
    const int at = col + field * kValueFieldStep;
    shell::PutCut(screen, row, at, shell::Picture(static_cast<float>(share * 100.0), "+##.#"),
                  at + 4, shell::Next::kText);
  };
  points(2, value.expected_value);
  points(3, value.probability_edge);
  PutStake(screen, row, col + 4 * kValueFieldStep, value.suggested_stake);
}

StakeBasis StakeBasisShown(shell::Context& ctx, const std::vector<data::GameRecord>& games) {
  const SeasonBasis basis = SeasonStakeBasis(ctx.season, games);
  // The problem is only reported; the basis is returned either way.
  if (!basis.problem.empty()) {
    shell::ShowMessage(ctx, {std::string(kStakeBasisLead), basis.problem});
  }
  return basis.basis;
}

}  // namespace predict
