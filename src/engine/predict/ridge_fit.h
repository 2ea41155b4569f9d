#pragma once

// A weighted ridge least-squares fit over a set of parameters (team
// ratings, an edge, a level): each observation says that a sum of
// coefficients times parameters should equal a value, and each parameter may
// be pulled toward a prior value with a strength counted in observations.
// The fit minimises
//   sum over observations of weight * (value - sum of coefficient * theta)^2
//   + sum over parameters of strength * (theta - prior)^2
// through its normal equations. Fits of up to RidgeDenseLimit() parameters
// solve them exactly (dense LDLT). Larger fits keep the normal matrix sparse
// and solve it by conjugate gradients until every parameter is within
// kRidgeIterativeError of the exact solution (a bound proved from the
// residual, not a guess from the iteration count).

#include <optional>
#include <span>
#include <vector>

#include <Eigen/Dense>
#include <Eigen/SparseCore>

namespace predict {

struct RidgeTerm {
  int index = 0;  // the parameter, 0 .. parameters - 1
  double coefficient = 0.0;
};

// The largest distance of an iterative solve's parameter vector (Euclidean,
// so of every parameter) from the exact solution.
inline constexpr double kRidgeIterativeError = 1e-3;

// Fits with more parameters than this are solved iteratively.
int RidgeDenseLimit();
// Sets that limit and returns the one it replaces (tests force the
// iterative solve on small fits with it).
int SetRidgeDenseLimit(int parameters);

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
  // some parameter undetermined. A fit may take more observations after a
  // solve and be solved again (a walk over the weeks does).
  std::optional<std::vector<double>> Solve() const;

 private:
  using Sparse = Eigen::SparseMatrix<double>;
  std::optional<std::vector<double>> SolveDense(const Eigen::MatrixXd& normal) const;
  std::optional<std::vector<double>> SolveSparse() const;
  void FoldPending() const;

  bool dense_ = true;
  Eigen::MatrixXd normal_;  // dense: the observations' part of the normal matrix
  // Sparse: its diagonal, and the entries off it: those added since the last
  // solve as triplets above the diagonal, the earlier ones folded into the
  // matrix's lower triangle, which also holds every diagonal entry (set to
  // the diagonal plus the pulls when solved). The entries are exact sums
  // (whole coefficients), so the folded matrix does not depend on how the
  // observations were batched.
  Eigen::VectorXd diagonal_;
  mutable std::vector<Eigen::Triplet<double, int>> upper_;
  mutable Sparse normal_sparse_;
  mutable std::vector<Eigen::Index> diagonal_at_;  // each diagonal entry's place in it
  Eigen::VectorXd rhs_;
  std::vector<double> prior_, strength_;
};

}  // namespace predict
