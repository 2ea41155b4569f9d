#include "predict/ridge_fit.h"

#include <cassert>
#include <cmath>

namespace predict {

RidgeFit::RidgeFit(int parameters)
    : normal_(Eigen::MatrixXd::Zero(parameters, parameters)),
      rhs_(Eigen::VectorXd::Zero(parameters)),
      prior_(static_cast<size_t>(parameters), 0.0),
      strength_(static_cast<size_t>(parameters), 0.0) {}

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
      normal_(a.index, b.index) += weight * a.coefficient * b.coefficient;
    }
  }
}

std::optional<std::vector<double>> RidgeFit::Solve() const {
  const int n = parameters();
  Eigen::MatrixXd a = normal_;
  Eigen::VectorXd b = rhs_;
  for (int i = 0; i < n; ++i) {
    a(i, i) += strength_[static_cast<size_t>(i)];
    b(i) += strength_[static_cast<size_t>(i)] * prior_[static_cast<size_t>(i)];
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
  for (int i = 0; i < n; ++i) {
    if (!(d(i) > 1e-9 * scale)) {
      return std::nullopt;
    }
  }
  const Eigen::VectorXd x = ldlt.solve(b);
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
