#pragma once
// The plain text form of a value in log lines: numbers in shortest decimal, flags True/False.
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace TextForm {

template <class T>
std::string Of(const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    return v ? "True" : "False";
  } else if constexpr (std::is_floating_point_v<T>) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
  } else if constexpr (std::is_enum_v<T>) {
    return std::to_string(static_cast<long long>(v));
  } else if constexpr (std::is_arithmetic_v<T>) {
    return std::to_string(v);
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(v));
  } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
    return v.value_or("");
  } else {
    return v.ToString();
  }
}

}  // namespace TextForm
