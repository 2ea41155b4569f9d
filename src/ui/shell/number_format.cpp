#include "shell/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>

namespace shell {

namespace {

// The shortest decimal digits of `value` in fixed notation, without sign,
// split at the point.
void DecimalForm(float value, std::string& whole, std::string& fraction) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed);
  std::string text(buf, res.ptr);
  const size_t dot = text.find('.');
  whole = text.substr(0, dot);
  fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
}

// Adds one to a string of decimal digits.
std::string Increment(std::string digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] == '9') {
      digits[i] = '0';
    } else {
      digits[i]++;
      return digits;
    }
  }
  return "1" + digits;
}

bool AllZero(std::string_view digits) {
  return digits.find_first_not_of('0') == std::string::npos;
}

}  // namespace

std::string PlainNumber(int value) {
  std::string digits = std::to_string(value < 0 ? -static_cast<int64_t>(value) : value);
  return (value < 0 ? "-" : " ") + digits + " ";
}

std::string PlainNumber(float value) {
  if (std::isnan(value)) {
    return " NaN ";
  }
  if (std::isinf(value)) {
    return value < 0 ? "-Inf " : " Inf ";
  }
  if (value == 0.0f) {
    return " 0 ";
  }
  // Seven significant digits without trailing zeros, as printf's "%.7G"
  // writes them in the C locale, whatever locale the program runs in.
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<double>(std::fabs(value)),
                                 std::chars_format::general, 7);
  std::string text(buf, res.ptr);
  std::replace(text.begin(), text.end(), 'e', 'E');
  // The general form keeps no trailing zeros after the point; strip the zero
  // before it.
  if (text.size() > 1 && text[0] == '0' && text[1] == '.') {
    text.erase(0, 1);
  }
  return (value < 0 ? "-" : " ") + text + " ";
}

std::string StakeFigure(double stake) {
  // The first picture whose rounding still fits: 99.996 rounds to 100.00,
  // too wide for "##.##", and so shows as "100.0".
  for (std::string_view picture : {"##.##", "###.#"}) {
    std::string figure = Picture(static_cast<float>(stake), picture);
    if (figure.front() != '%') {
      return figure;
    }
  }
  return Picture(static_cast<float>(stake), "#####");
}

std::string Picture(float value, std::string_view picture) {
  const size_t start = picture.find_first_of("+#.");
  const size_t last_hash = picture.find_last_of('#');
  if (start == std::string_view::npos || last_hash == std::string_view::npos) {
    return std::string(picture);
  }
  const std::string_view prefix = picture.substr(0, start);
  const std::string_view field = picture.substr(start, last_hash - start + 1);
  const std::string_view suffix = picture.substr(last_hash + 1);

  const bool plus = !field.empty() && field[0] == '+';
  const size_t point = field.find('.');
  const std::string_view before =
      field.substr(plus ? 1 : 0, point == std::string_view::npos ? std::string_view::npos
                                                                 : point - (plus ? 1 : 0));
  const size_t int_positions = before.size();
  const size_t decimals = point == std::string_view::npos ? 0 : field.size() - point - 1;

  if (!std::isfinite(value)) {
    return std::string(prefix) + "%" +
           (std::isnan(value) ? "NaN"
            : value < 0       ? "-Inf"
                              : "Inf") +
           std::string(suffix);
  }

  std::string whole;
  std::string fraction;
  DecimalForm(value, whole, fraction);
  // Round half away from zero on the decimal digits.
  std::string digits = whole + fraction.substr(0, std::min(decimals, fraction.size()));
  digits.append(decimals - std::min(decimals, fraction.size()), '0');
  if (fraction.size() > decimals && fraction[decimals] >= '5') {
    digits = Increment(digits);
  }
  const size_t whole_len = digits.size() - decimals;
  std::string int_part = digits.substr(0, whole_len);
  const std::string frac_part = digits.substr(whole_len);
  const size_t first_nonzero = int_part.find_first_not_of('0');
  int_part = first_nonzero == std::string::npos ? "" : int_part.substr(first_nonzero);
  if (int_part.empty() && int_positions > 0) {
    int_part = "0";
  }
  const bool negative = value < 0 && !AllZero(digits);

  std::string text;
  if (plus) {
    text += negative ? '-' : '+';
  } else if (negative) {
    text += '-';
  }
  text += int_part;
  if (point != std::string_view::npos) {
    text += '.';
    text += frac_part;
  }
  std::string out(prefix);
  if (text.size() > field.size()) {
    out += '%';
    out += text;
  } else {
    out.append(field.size() - text.size(), ' ');
    out += text;
  }
  out += suffix;
  return out;
}

std::string Decimals(float value, int decimals) {
  std::string picture = "#";
  if (decimals > 0) {
    picture += "." + std::string(static_cast<size_t>(decimals), '#');
  }
  // A figure wider than the one digit position is written in full behind
  // the overflow mark, which is left out here.
  std::string text = Picture(value, picture);
  text.erase(0, text.find_first_not_of(" %"));
  return text;
}

std::string FitFigure(std::string_view figure, int width, bool may_touch_next) {
  const size_t room = static_cast<size_t>(std::max(width, 0));
  const size_t first = std::min(figure.find_first_not_of(' '), figure.size());
  const size_t end = figure.find_last_not_of(' ') + 1;
  const std::string_view core = figure.substr(first, end - first);
  if (core.starts_with('%')) {
    // A figure already in the overflow form fits with a blank after it.
    if (figure.size() < room || (room <= 1 && figure.size() <= room)) {
      return std::string(figure);
    }
  } else {
    // Blanks are given up before digits. Beside a figure only the sign
    // position of a positive figure goes, which keeps the blank that parts
    // it from the next field; where the next field may touch it, the blank
    // after it goes first, so the figure keeps its column.
    const std::string_view beside_figure[] = {figure, figure.substr(first)};
    const std::string_view beside_text[] = {figure, figure.substr(0, end), figure.substr(first),
                                            core};
    for (const std::string_view kept : may_touch_next
                                           ? std::span<const std::string_view>(beside_text)
                                           : std::span<const std::string_view>(beside_figure)) {
      if (kept.size() <= room) {
        return std::string(kept);
      }
    }
  }
  std::string text = core.starts_with('%') ? std::string(core) : "%" + std::string(core);
  // The field's last cell stays blank, so a cut figure never runs into the
  // next field.
  if (room > 1) {
    text.resize(room - 1);
    text += ' ';
  } else {
    text.resize(room);
  }
  return text;
}

}  // namespace shell
