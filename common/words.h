// The word-level text rules: what a blank is (for the protocol and configuration readers, the FEN
// fields and the book builder's words), case-blind comparison with a command word, and decimal integers.
#pragma once

#include <cctype>
#include <climits>
#include <string>

namespace brivane {

inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Case-insensitive comparison of a word with a command word.
bool EqualNoCase(const std::string& word, const char* command);

// An optional sign and decimal digits from a character source with Peek() (-1 at its end) and
// Advance(); the value is clamped to the int range. Returns false, having taken at most the sign,
// when no digit follows; value is then unchanged.
template <class Source>
bool ScanDecimal(Source& in, int& value) {
  bool negative = false;
  int c = in.Peek();
  if (c == '+' || c == '-') {
    negative = c == '-';
    in.Advance();
    c = in.Peek();
  }
  if (c < 0 || !std::isdigit(c)) return false;
  long long v = 0;
  while (c >= 0 && std::isdigit(c)) {
    if (v <= INT_MAX) v = v * 10 + (c - '0');
    in.Advance();
    c = in.Peek();
  }
  if (negative) v = -v;
  value = static_cast<int>(v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : v);
  return true;
}

}  // namespace brivane
