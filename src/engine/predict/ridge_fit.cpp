#include "predict/ridge_fit.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <limits>

#include <Eigen/Eigenvalues>
#include <Eigen/IterativeLinearSolvers>

namespace predict {

namespace {

// Every real season's fits (a team list of a few hundred) stay exact.
std::atomic<int> dense_limit{400};

// More free parameters than this and the iterative solve gives way to the
// dense one: each costs one more conjugate-gradient solve.
constexpr int kMostFreeIterative = 8;

// The exact solve of the normal equations `a` x = `b`, or nothing when a
// parameter is undetermined.
std::optional<std::vector<double>> SolveExactly(const Eigen::MatrixXd& a,
                                                const Eigen::VectorXd& b) {
  const Eigen::Index n = a.rows();
  // The matrix is symmetric and positive semi-definite; LDLT with pivoting
  // solves it exactly when it is definite. A parameter that no observation
  // and no prior fixes shows as a (near) zero pivot.
  Eigen::LDLT<Eigen::MatrixXd> ldlt(a);
  if (ldlt.info() != Eigen::Success) {
    return std::nullopt;
  }
  const double scale = std::max(1.0, a.diagonal().cwiseAbs().maxCoeff());
  const Eigen::VectorXd d = ldlt.vectorD();
  for (Eigen::Index i = 0; i < n; ++i) {
    if (!(d(i) > 1e-9 * scale)) {
      return std::nullopt;
    }
  }
  const Eigen::VectorXd x = ldlt.solve(b);
  std::vector<double> out(static_cast<size_t>(n));
  for (Eigen::Index i = 0; i < n; ++i) {
    if (!std::isfinite(x(i))) {
      return std::nullopt;
    }
    out[static_cast<size_t>(i)] = x(i);
  }
  return out;
}

using Sparse = Eigen::SparseMatrix<double>;
// The normal matrix is kept as its lower triangle (the diagonal with it): a
// product reads each entry once for both triangles.
using Gradients = Eigen::ConjugateGradient<Sparse, Eigen::Lower>;

// x with |c - a x| <= target (`a` the lower triangle of a symmetric
// matrix), refined from the explicit residual (the iteration's own residual
// drifts); stops trying after a few rounds.
Eigen::VectorXd SolveWithin(Gradients& cg, const Sparse& a, const Eigen::VectorXd& c,
                            double target) {
  Eigen::VectorXd x = Eigen::VectorXd::Zero(c.size());
  Eigen::VectorXd r = c;
  for (int round = 0; round < 6; ++round) {
    const double rn = r.norm();
    if (!(rn > target)) {
      break;
    }
    cg.setTolerance(std::max(0.5 * target / rn, std::numeric_limits<double>::epsilon()));
    x += cg.solve(r);
    r = c - a.selfadjointView<Eigen::Lower>() * x;
  }
  return x;
}

// a + b of two compressed matrices of one shape, with sorted columns: the
// entries of both patterns (a sum that comes to 0 stays an entry, as in
// Eigen's own sum), the columns merged in one pass.
Sparse SumOfSparse(const Sparse& a, const Sparse& b) {
  assert(a.isCompressed() && b.isCompressed() && a.cols() == b.cols());
  const Eigen::Index cols = a.cols();
  Sparse sum(a.rows(), cols);
  sum.resizeNonZeros(a.nonZeros() + b.nonZeros());
  const int* a_outer = a.outerIndexPtr();
  const int* a_inner = a.innerIndexPtr();
  const double* a_value = a.valuePtr();
  const int* b_outer = b.outerIndexPtr();
  const int* b_inner = b.innerIndexPtr();
  const double* b_value = b.valuePtr();
  int* outer = sum.outerIndexPtr();
  int* inner = sum.innerIndexPtr();
  double* value = sum.valuePtr();
  int at = 0;
  outer[0] = 0;
  for (Eigen::Index j = 0; j < cols; ++j) {
    int p = a_outer[j];
    int q = b_outer[j];
    const int p_end = a_outer[j + 1];
    const int q_end = b_outer[j + 1];
    while (p < p_end && q < q_end) {
      if (a_inner[p] < b_inner[q]) {
        inner[at] = a_inner[p];
        value[at++] = a_value[p++];
      } else if (b_inner[q] < a_inner[p]) {
        inner[at] = b_inner[q];
        value[at++] = b_value[q++];
      } else {
        inner[at] = a_inner[p];
        value[at++] = a_value[p++] + b_value[q++];
      }
    }
    for (; p < p_end; ++p) {
      inner[at] = a_inner[p];
      value[at++] = a_value[p];
    }
    for (; q < q_end; ++q) {
      inner[at] = b_inner[q];
      value[at++] = b_value[q];
    }
    outer[j + 1] = at;
  }
  sum.resizeNonZeros(at);
  return sum;
}

}  // namespace

int RidgeDenseLimit() {
  return dense_limit.load();
}

int SetRidgeDenseLimit(int parameters) {
  return dense_limit.exchange(parameters);
}

RidgeFit::RidgeFit(int parameters)
    : dense_(parameters <= RidgeDenseLimit()),
      rhs_(Eigen::VectorXd::Zero(parameters)),
      prior_(static_cast<size_t>(parameters), 0.0),
      strength_(static_cast<size_t>(parameters), 0.0) {
  if (dense_) {
    normal_ = Eigen::MatrixXd::Zero(parameters, parameters);
  } else {
    diagonal_ = Eigen::VectorXd::Zero(parameters);
    // Every diagonal entry is held from the start, 0 until solved.
    std::vector<Eigen::Triplet<double, int>> diagonal;
    diagonal.reserve(static_cast<size_t>(parameters));
    for (int i = 0; i < parameters; ++i) {
      diagonal.emplace_back(i, i, 0.0);
    }
    normal_sparse_.resize(parameters, parameters);
    normal_sparse_.setFromTriplets(diagonal.begin(), diagonal.end());
    FoldPending();
  }
}

// Folds the triplets added since the last solve into the symmetric matrix,
// and finds the diagonal entries again.
void RidgeFit::FoldPending() const {
  const int n = parameters();
  if (!upper_.empty()) {
    // Each entry above the diagonal, (row, col), is held below it at (col, row).
    for (Eigen::Triplet<double, int>& t : upper_) {
      t = Eigen::Triplet<double, int>(t.col(), t.row(), t.value());
    }
    Sparse lower(n, n);
    lower.setFromTriplets(upper_.begin(), upper_.end());
    upper_.clear();
    upper_.shrink_to_fit();
    normal_sparse_ = SumOfSparse(normal_sparse_, lower);
  }
  diagonal_at_.resize(static_cast<size_t>(n));
  [[maybe_unused]] const int* inner = normal_sparse_.innerIndexPtr();
  const int* outer = normal_sparse_.outerIndexPtr();
  for (int j = 0; j < n; ++j) {
    // A column of the lower triangle starts at its diagonal entry.
    assert(outer[j] < outer[j + 1] && inner[outer[j]] == j);
    diagonal_at_[static_cast<size_t>(j)] = outer[j];
  }
}

void RidgeFit::SetPrior(int index, double prior, double strength) {
  assert(index >= 0 && index < parameters() && strength >= 0.0);
  prior_[static_cast<size_t>(index)] = prior;
  strength_[static_cast<size_t>(index)] = strength;
}

void RidgeFit::Add(std::span<const RidgeTerm> terms, double value, double weight) {
  for (const RidgeTerm& a : terms) {
    assert(a.index >= 0 && a.index < parameters());
    rhs_(a.index) += weight * a.coefficient * value;
    for (const RidgeTerm& b : terms) {
      if (dense_) {
        normal_(a.index, b.index) += weight * a.coefficient * b.coefficient;
        continue;
      }
      const double product = weight * a.coefficient * b.coefficient;
      if (a.index == b.index) {
        diagonal_(a.index) += product;
      } else if (a.index < b.index && product != 0.0) {
        upper_.emplace_back(a.index, b.index, product);
      }
    }
  }
}

std::optional<std::vector<double>> RidgeFit::Solve() const {
  if (!dense_) {
    return SolveSparse();
  }
  const int n = parameters();
  Eigen::MatrixXd a = normal_;
  Eigen::VectorXd b = rhs_;
  for (int i = 0; i < n; ++i) {
    a(i, i) += strength_[static_cast<size_t>(i)];
    b(i) += strength_[static_cast<size_t>(i)] * prior_[static_cast<size_t>(i)];
  }
  return SolveExactly(a, b);
}

// The pulled parameters P (strength > 0) and the few free ones U are solved
// by blocks: A_PP is definite with every eigenvalue at least the smallest
// pull s, so conjugate gradients on it converge and a residual r bounds the
// error by |r| / s. The free ones come from the small Schur complement
//   S = A_UU - A_UP Y,  Y = A_PP^-1 A_PU,
// and then
//   |A^-1| <= 1/s + (1 + |Y|^2) / lambda_min(S),
// which turns the explicit residual of the whole system into a bound on the
// error; the solution is refined until that bound is within
// kRidgeIterativeError.
std::optional<std::vector<double>> RidgeFit::SolveSparse() const {
  const int n = parameters();
  FoldPending();
  Eigen::VectorXd b = rhs_;
  std::vector<int> free;
  std::vector<bool> is_free(static_cast<size_t>(n), false);
  double least_pull = std::numeric_limits<double>::infinity();
  double* values = normal_sparse_.valuePtr();
  for (int i = 0; i < n; ++i) {
    const double strength = strength_[static_cast<size_t>(i)];
    values[diagonal_at_[static_cast<size_t>(i)]] = diagonal_(i) + strength;
    b(i) += strength * prior_[static_cast<size_t>(i)];
    if (strength > 0.0) {
      least_pull = std::min(least_pull, strength);
    } else {
      free.push_back(i);
      is_free[static_cast<size_t>(i)] = true;
    }
  }
  const Sparse& a = normal_sparse_;  // its lower triangle
  const auto full = a.selfadjointView<Eigen::Lower>();
  const auto entry = [&a](int i, int j) { return a.coeff(std::max(i, j), std::min(i, j)); };
  const int k = static_cast<int>(free.size());
  if (k > kMostFreeIterative || k == n) {
    return SolveExactly(Eigen::MatrixXd(Sparse(full)), b);
  }

  // A_PP as an n x n matrix whose free rows and columns are empty: the
  // iteration leaves those components at 0. Without a free parameter it is A.
  Sparse pruned;
  if (k > 0) {
    pruned = a;
    pruned.prune([&is_free](const Eigen::Index& row, const Eigen::Index& col, const double&) {
      return !is_free[static_cast<size_t>(row)] && !is_free[static_cast<size_t>(col)];
    });
  }
  const Sparse& app = k > 0 ? pruned : a;
  Gradients cg;
  cg.setMaxIterations(std::max(1000, 2 * n));
  cg.compute(app);
  const double target = kRidgeIterativeError * least_pull / 4.0;
  const auto pulled_part = [&is_free](Eigen::VectorXd v) {
    for (size_t i = 0; i < is_free.size(); ++i) {
      if (is_free[i]) {
        v(static_cast<Eigen::Index>(i)) = 0.0;
      }
    }
    return v;
  };

  Eigen::MatrixXd apu(n, k);  // A_PU, free rows 0
  Eigen::MatrixXd y(n, k);
  Eigen::MatrixXd s(k, k);
  for (int j = 0; j < k; ++j) {
    const Eigen::VectorXd column = full * Eigen::VectorXd::Unit(n, free[static_cast<size_t>(j)]);
    apu.col(j) = pulled_part(column);
    y.col(j) = SolveWithin(cg, app, apu.col(j), target);
  }
  for (int i = 0; i < k; ++i) {
    for (int j = 0; j < k; ++j) {
      s(i, j) = entry(free[static_cast<size_t>(i)], free[static_cast<size_t>(j)]) -
                apu.col(i).dot(y.col(j));
    }
  }
  Eigen::LDLT<Eigen::MatrixXd> schur;
  double error_per_residual = 1.0 / least_pull;
  if (k > 0) {
    schur.compute(s);
    double scale = 1.0;
    for (int u : free) {
      scale = std::max(scale, std::abs(entry(u, u)));
    }
    const Eigen::VectorXd pivots = schur.vectorD();
    if (schur.info() != Eigen::Success || !(pivots.minCoeff() > 1e-9 * scale)) {
      return std::nullopt;
    }
    const double least = Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd>(s).eigenvalues()(0);
    if (!(least > 0.0)) {
      return std::nullopt;
    }
    error_per_residual += (1.0 + y.squaredNorm()) / least;
  }

  // One block solve of A z = c, approximate in A_PP.
  const auto block_solve = [&](const Eigen::VectorXd& c) {
    Eigen::VectorXd z = SolveWithin(cg, app, pulled_part(c), target);
    if (k > 0) {
      Eigen::VectorXd cu(k);
      for (int i = 0; i < k; ++i) {
        cu(i) = c(free[static_cast<size_t>(i)]) - apu.col(i).dot(z);
      }
      const Eigen::VectorXd zu = schur.solve(cu);
      z -= y * zu;
      for (int i = 0; i < k; ++i) {
        z(free[static_cast<size_t>(i)]) = zu(i);
      }
    }
    return z;
  };
  Eigen::VectorXd x = block_solve(b);
  for (int round = 0; round < 6; ++round) {
    const Eigen::VectorXd r = b - full * x;
    if (r.norm() * error_per_residual <= kRidgeIterativeError) {
      break;
    }
    x += block_solve(r);
  }

  std::vector<double> out(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    if (!std::isfinite(x(i))) {
      return std::nullopt;
    }
    out[static_cast<size_t>(i)] = x(i);
  }
  return out;
}

}  // namespace predict
