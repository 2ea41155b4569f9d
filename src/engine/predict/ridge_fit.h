#pragma once

// A weighted ridge least-squares fit over a small set of parameters (team
// ratings, an edge, a level): each observation says that a sum of
// coefficients times parameters should equal a value, and each parameter may
// be pulled toward a prior value with a strength counted in observations.
// The fit minimises
//   sum over observations of weight * (value - sum of coefficient * theta)^2
//   + sum over parameters of strength * (theta - prior)^2
// and is solved exactly from its normal equations.

#include <optional>
#include <span>
#include <vector>

#include <Eigen/Dense>

namespace predict {

struct RidgeTerm {
  int index = 0;  // the parameter, 0 .. parameters - 1
  double coefficient = 0.0;
};

class RidgeFit {
 public:
  explicit RidgeFit(int parameters);

  int parameters() const { return static_cast<int>(rhs_.size()); }
  // Pulls parameter `index` toward `prior` with `strength` (0 leaves it free).
  void SetPrior(int index, double prior, double strength);
  // One observation: sum of terms ≈ value, counted `weight` times. Terms
  // naming the same parameter add up.
  void Add(std::span<const RidgeTerm> terms, double value, double weight = 1.0);

  // The fitted parameters, or nothing when the data and the priors leave
  // some parameter undetermined.
  std::optional<std::vector<double>> Solve() const;

 private:
  Eigen::MatrixXd normal_;  // the observations' part of the normal matrix
  Eigen::VectorXd rhs_;
  std::vector<double> prior_, strength_;
};

}  // namespace predict
