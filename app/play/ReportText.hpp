#pragma once
// How a play's report writes numbers and texts, the same in every locale and on every run:
// Figure for floats (fixed, at most two decimals: "97.5", "110"), Quoted for texts.
#include <string>

namespace play {

// Fixed notation with at most two decimals and no trailing zeros; "nan", "inf", "-inf".
std::string Figure(double v);
// The text in double quotes on one line: its quotes, backslashes and line breaks escaped
// (\" \\ \n), carriage returns dropped.
std::string Quoted(const std::string& text);

}  // namespace play
