#include "predict/ridge_fit.h"

#include <cassert>
#include <cmath>

#include <Eigen/IterativeLinearSolvers>

namespace predict {

namespace {

// The exact solve of the normal equations `a` x = `b`, or nothing when a
// parameter is undetermined.
std::optional<Eigen::VectorXd> SolveExactly(const Eigen::MatrixXd& a, const Eigen::VectorXd& b) {
  const Eigen::Index n = a.rows();
  if (n == 0) {
    return Eigen::VectorXd();
  }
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
  return Eigen::VectorXd(ldlt.solve(b));
}

std::optional<std::vector<double>> Finite(const Eigen::VectorXd& x) {
  std::vector<double> out(static_cast<size_t>(x.size()));
  for (Eigen::Index i = 0; i < x.size(); ++i) {
    if (!std::isfinite(x(i))) {
      return std::nullopt;
    }
    out[static_cast<size_t>(i)] = x(i);
  }
  return out;
}

}  // namespace

RidgeFit::RidgeFit(int parameters, int dense_limit)
    : dense_(parameters <= dense_limit),
      rhs_(Eigen::VectorXd::Zero(parameters)),
      prior_(static_cast<size_t>(parameters), 0.0),
      strength_(static_cast<size_t>(parameters), 0.0) {
  if (dense_) {
    normal_ = Eigen::MatrixXd::Zero(parameters, parameters);
  } else {
    normal_sparse_.resize(parameters, parameters);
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
      } else if (const double product = weight * a.coefficient * b.coefficient; product != 0.0) {
        pending_.emplace_back(a.index, b.index, product);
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
  const auto x = SolveExactly(a, b);
  return x ? Finite(*x) : std::nullopt;
}

// With P the pulled parameters and U the free ones, A_PP is definite (every
// eigenvalue at least the least pull), so conjugate gradients solve it; the
// free ones come from the Schur complement S = A_UU - A_UP A_PP^-1 A_PU,
// solved exactly, which also shows a free parameter the data leave
// undetermined.
std::optional<std::vector<double>> RidgeFit::SolveSparse() const {
  const int n = parameters();
  if (!pending_.empty()) {
    Sparse added(n, n);
    added.setFromTriplets(pending_.begin(), pending_.end());
    pending_.clear();
    pending_.shrink_to_fit();
    normal_sparse_ += added;
  }
  // Each parameter's place in its block: pulled ones first.
  std::vector<int> place(static_cast<size_t>(n));
  std::vector<int> free;
  int pulled = 0;
  for (int i = 0; i < n; ++i) {
    if (strength_[static_cast<size_t>(i)] > 0.0) {
      place[static_cast<size_t>(i)] = pulled++;
    } else {
      place[static_cast<size_t>(i)] = static_cast<int>(free.size());
      free.push_back(i);
    }
  }
  const int k = static_cast<int>(free.size());
  const auto is_free = [this](int i) { return !(strength_[static_cast<size_t>(i)] > 0.0); };

  Eigen::VectorXd b = rhs_;
  std::vector<Eigen::Triplet<double, int>> app_entries;
  app_entries.reserve(static_cast<size_t>(normal_sparse_.nonZeros() + pulled));
  Eigen::MatrixXd apu = Eigen::MatrixXd::Zero(pulled, k);
  Eigen::MatrixXd auu = Eigen::MatrixXd::Zero(k, k);
  for (int i = 0; i < n; ++i) {
    const double strength = strength_[static_cast<size_t>(i)];
    b(i) += strength * prior_[static_cast<size_t>(i)];
    if (strength > 0.0) {
      app_entries.emplace_back(place[static_cast<size_t>(i)], place[static_cast<size_t>(i)],
                               strength);
    }
  }
  for (int col = 0; col < n; ++col) {
    for (Sparse::InnerIterator it(normal_sparse_, col); it; ++it) {
      const int row = static_cast<int>(it.row());
      const int r = place[static_cast<size_t>(row)];
      const int c = place[static_cast<size_t>(col)];
      if (!is_free(row) && !is_free(col)) {
        app_entries.emplace_back(r, c, it.value());
      } else if (!is_free(row)) {
        apu(r, c) += it.value();
      } else if (is_free(col)) {
        auu(r, c) += it.value();
      }
    }
  }
  Sparse app(pulled, pulled);
  app.setFromTriplets(app_entries.begin(), app_entries.end());
  app_entries = {};

  Eigen::ConjugateGradient<Sparse, Eigen::Lower | Eigen::Upper> cg;
  // Each block solve goes a tenth further than the whole system must, so
  // the residual is met after the free parameters are put back.
  cg.setTolerance(kRidgeTolerance / 10.0);
  cg.compute(app);
  bool converged = true;
  const auto pulled_solve = [&](const Eigen::VectorXd& c) {
    Eigen::VectorXd z = cg.solve(c);
    converged = converged && cg.info() == Eigen::Success;
    return z;
  };
  Eigen::MatrixXd y(pulled, k);  // A_PP^-1 A_PU
  for (int j = 0; j < k; ++j) {
    y.col(j) = pulled_solve(apu.col(j));
  }
  const Eigen::MatrixXd schur = auu - apu.transpose() * y;

  // x with A x = c, the block solve.
  const auto block_solve = [&](const Eigen::VectorXd& c) -> std::optional<Eigen::VectorXd> {
    Eigen::VectorXd cp(pulled);
    Eigen::VectorXd cu(k);
    for (int i = 0; i < n; ++i) {
      (is_free(i) ? cu : cp)(place[static_cast<size_t>(i)]) = c(i);
    }
    const Eigen::VectorXd z = pulled_solve(cp);
    const auto xu = SolveExactly(schur, cu - apu.transpose() * z);
    if (!xu) {
      return std::nullopt;
    }
    const Eigen::VectorXd xp = z - y * *xu;
    Eigen::VectorXd x(n);
    for (int i = 0; i < n; ++i) {
      x(i) = is_free(i) ? (*xu)(place[static_cast<size_t>(i)]) : xp(place[static_cast<size_t>(i)]);
    }
    return x;
  };
  const auto x = block_solve(b);
  if (!x || !converged) {
    return std::nullopt;
  }
  // The guarantee, checked on the whole system.
  Eigen::VectorXd pulls(n);
  for (int i = 0; i < n; ++i) {
    pulls(i) = strength_[static_cast<size_t>(i)];
  }
  const Eigen::VectorXd residual = b - normal_sparse_ * *x - pulls.cwiseProduct(*x);
  if (!(residual.norm() <= kRidgeTolerance * b.norm())) {
    return std::nullopt;
  }
  return Finite(*x);
}

}  // namespace predict
