#include "predict/ridge_fit.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cassert>

namespace predict {

namespace {

// Without a pull the team columns of a season in two unconnected halves
// would have no single answer.
constexpr double kSmallestPenalty = 1e-9;

}  // namespace

std::vector<double> SolveRidge(const RidgeProblem& problem) {
  const int size = problem.team_columns + problem.free_columns;
  if (size == 0) {
    return {};
  }
  const double penalty = std::max(problem.penalty, kSmallestPenalty);
  Eigen::MatrixXd normal = Eigen::MatrixXd::Zero(size, size);
  Eigen::VectorXd right = Eigen::VectorXd::Zero(size);
  for (int c = 0; c < size; ++c) {
    if (c < problem.team_columns) {
      const double prior =
          static_cast<size_t>(c) < problem.prior.size() ? problem.prior[static_cast<size_t>(c)] : 0.0;
      normal(c, c) += penalty;
      right(c) += penalty * prior;
    }
  }
  for (const RidgeObservation& obs : problem.observations) {
    for (int i = 0; i < obs.term_count; ++i) {
      const RidgeTerm& ti = obs.terms[static_cast<size_t>(i)];
      assert(ti.column >= 0 && ti.column < size);
      right(ti.column) += obs.weight * ti.coefficient * obs.target;
      for (int j = 0; j < obs.term_count; ++j) {
        const RidgeTerm& tj = obs.terms[static_cast<size_t>(j)];
        normal(ti.column, tj.column) += obs.weight * ti.coefficient * tj.coefficient;
      }
    }
  }
  // A free column that no observation touches is a row and column of zeros:
  // it is set to 0 on its own rather than left to make the system singular.
  for (int c = problem.team_columns; c < size; ++c) {
    if (normal(c, c) == 0.0) {
      normal(c, c) = 1.0;
    }
  }
  const Eigen::VectorXd solution = normal.ldlt().solve(right);
  return std::vector<double>(solution.data(), solution.data() + size);
}

}  // namespace predict
