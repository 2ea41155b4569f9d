#pragma once

// Ridge least squares for team effects. Each observation is a game: its
// target (a margin, a total) is modelled as a weighted sum of at most four
// columns' effects. Team columns are pulled toward their prior by the
// penalty; the free columns (a home edge, a mean) are not pulled. The system
// is small and dense and is solved exactly through its normal equations.

#include <array>
#include <vector>

namespace predict {

struct RidgeTerm {
  int column = 0;
  double coefficient = 0.0;
};

struct RidgeObservation {
  std::array<RidgeTerm, 4> terms{};
  int term_count = 0;
  double target = 0.0;
  double weight = 1.0;
};

struct RidgeProblem {
  int team_columns = 0;       // columns 0 .. team_columns-1, pulled toward `prior`
  int free_columns = 0;       // the columns after them, not pulled
  std::vector<double> prior;  // one per team column (0 when shorter)
  double penalty = 1.0;       // weight of each team's pull toward its prior, above 0
  std::vector<RidgeObservation> observations;
};

// The effects that minimise the weighted squared misses plus
// penalty * (effect - prior)^2 summed over the team columns. A free column
// that no observation touches comes out 0; a team column that none touches
// keeps its prior.
std::vector<double> SolveRidge(const RidgeProblem& problem);

}  // namespace predict
