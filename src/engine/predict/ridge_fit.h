#pragma once

// A weighted ridge least-squares fit over a set of parameters (team
// ratings, an edge, a level): each observation says that a sum of
// coefficients times parameters should equal a value, and each parameter may
// be pulled toward a prior value with a strength counted in observations.
// The fit minimises
//   sum over observations of weight * (value - sum of coefficient * theta)^2
//   + sum over parameters of strength * (theta - prior)^2
// through its normal equations A theta = b.
//
// Fits of up to a dense limit of parameters (kRidgeDenseLimit unless the
// caller gives another; every real season's team list is far below it) solve
// them exactly with Eigen's dense LDLT. Larger fits keep A sparse: the
// pulled parameters are solved with Eigen's ConjugateGradient, the free ones
// (no pull) exactly through their dense Schur complement. What a large fit
// guarantees is its residual: it returns parameters only when
// |b - A theta| <= kRidgeTolerance * |b| (Euclidean norms), checked on the
// whole system after the solve, and nothing when the iterations do not get
// there. With every parameter pulled by at least s, every eigenvalue of A is
// at least s, so each parameter is then within kRidgeTolerance * |b| / s of
// the exact solution.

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

// Fits with more parameters than this are solved iteratively.
inline constexpr int kRidgeDenseLimit = 400;

// The largest residual of a large fit's normal equations, relative to their
// right-hand side.
inline constexpr double kRidgeTolerance = 1e-10;

class RidgeFit {
 public:
  // A fit of `parameters` parameters, solved densely when there are at most
  // `dense_limit` of them.
  explicit RidgeFit(int parameters, int dense_limit = kRidgeDenseLimit);

  int parameters() const { return static_cast<int>(rhs_.size()); }
  // Pulls parameter `index` toward `prior` with `strength` (0 leaves it free).
  void SetPrior(int index, double prior, double strength);
  // One observation: sum of terms ≈ value, counted `weight` times. Terms
  // naming the same parameter add up.
  void Add(std::span<const RidgeTerm> terms, double value, double weight = 1.0);

  // The fitted parameters, or nothing when the data and the priors leave
  // some parameter undetermined (or a large fit misses its tolerance). A fit
  // may take more observations after a solve and be solved again (a walk
  // over the weeks does).
  std::optional<std::vector<double>> Solve() const;

 private:
  using Sparse = Eigen::SparseMatrix<double>;
  std::optional<std::vector<double>> SolveSparse() const;

  bool dense_ = true;
  Eigen::MatrixXd normal_;  // dense: the observations' part of A
  // Sparse: the observations' part of A (both triangles), and the products
  // added since the last solve, summed into it when solved.
  mutable Sparse normal_sparse_;
  mutable std::vector<Eigen::Triplet<double, int>> pending_;
  Eigen::VectorXd rhs_;
  std::vector<double> prior_, strength_;
};

}  // namespace predict
