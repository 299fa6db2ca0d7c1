/*
 * Parses and prints numbers, mostly through std::from_chars and std::to_chars, which ignore the
 * locale. Both parsers trim blanks, drop one leading plus and accept the rest only if it is a
 * number to its very end.
 */
#include "game/flow/dev/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace game {

namespace {

std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// from_chars takes no leading plus.
std::string_view withoutPlus(std::string_view text) {
  // "+5" becomes "5", but "+-5" keeps its plus and so fails to parse, as does a lone "+".
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  return text;
}

}  // namespace

std::optional<int> parseWholeNumber(std::string_view text) {
  text = withoutPlus(trimmed(text));
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so "12a" yields 12 without an error;
  // comparing end with the end of the text is what refuses it.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> parseDecimal(std::string_view text) {
  text = withoutPlus(trimmed(text));
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value,
                                      std::chars_format::fixed | std::chars_format::scientific);
  // from_chars also reads "inf" and "nan", which the isfinite test turns away.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::string invariantNumber(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  const float magnitude = std::fabs(value);
  // Zero is named separately because it lies below the lower bound and would otherwise print with
  // an exponent. The upper bound is excluded: 1e15 prints as "1E+15".
  const bool plain = magnitude == 0 || (magnitude >= 1e-5f && magnitude < 1e15f);
  auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value,
                    plain ? std::chars_format::fixed : std::chars_format::scientific);
  if (error != std::errc()) return "NaN";
  std::string text(buffer, end);
  if (text == "-0") return "0";
  if (auto e = text.find('e'); e != std::string::npos) text[e] = 'E';
  return text;
}

std::string oneDecimal(float value) {
  // Ties are settled here, before printing: 1.25 gives 12.5, rounds to 13 and prints as "1.3". In
  // double the product of a float and ten is exact, so no false tie appears.
  double tenths = std::round(double(value) * 10.0);
  if (tenths == 0) tenths = 0;  // no "-0.0"
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.1f", tenths / 10.0);
  return buffer;
}

}  // namespace game
