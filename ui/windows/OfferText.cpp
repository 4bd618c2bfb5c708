#include "ui/windows/OfferText.hpp"

#include <charconv>
#include <cmath>

namespace OfferText {

std::optional<std::string> Price(double value, const std::string& currency) {
  if (!std::isfinite(value)) return std::nullopt;
  // The shortest fixed digits that read back as the value are the decimal the price was
  // written as (2.675, not 2.67499...), so rounding them gives what the price list means.
  char buffer[400];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
  if (ec != std::errc()) return std::nullopt;
  std::string digits(buffer, end);
  const std::size_t point = digits.find('.');
  std::string whole = point == std::string::npos ? digits : digits.substr(0, point);
  std::string fraction = point == std::string::npos ? "" : digits.substr(point + 1);
  const bool roundUp = fraction.size() > 2 && fraction[2] >= '5';
  fraction.resize(2, '0');
  std::string number = whole + fraction;  // in hundredths
  if (roundUp) {
    std::size_t i = number.size();
    while (i > 0 && number[i - 1] == '9') number[--i] = '0';
    if (i == 0)
      number.insert(number.begin(), '1');
    else
      ++number[i - 1];
  }
  const bool negative = std::signbit(value) && number.find_first_not_of('0') != std::string::npos;
  // Appended one by one: GCC 12's -Wrestrict misreads "literal" + std::string at -O2.
  std::string text = negative ? "-" : "";
  text.append(number, 0, number.size() - 2);
  text += '.';
  text.append(number, number.size() - 2, 2);
  text += ' ';
  text += currency;
  return text;
}

std::string TimeLeft(std::int64_t seconds) {
  const std::int64_t hours = seconds / 3600 % 24;
  const std::int64_t minutes = seconds / 60 % 60;
  return std::to_string(hours) + "h " + std::to_string(minutes) + "m";
}

}  // namespace OfferText
