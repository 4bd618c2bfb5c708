/*
 * Builds a request's fields as an ordered list without duplicate keys and renders it as a query
 * string; keys are found by linear scan, and first insertion decides output order.
 */
#include "foundation/net/HTTPRequestData.hpp"

HTTPRequestData::HTTPRequestData(std::initializer_list<std::pair<std::string, std::string>> fields) {
  for (const auto& [k, v] : fields) Set(k, v);
}

void HTTPRequestData::Set(const std::string& key, std::string value) {
  for (auto& [k, v] : fields_)
    if (k == key) {
      v = std::move(value);
      return;
    }
  fields_.emplace_back(key, std::move(value));
}

std::string HTTPRequestData::CreateQueryString() const {
  std::string out;
  for (const auto& [k, v] : fields_) {
    if (!out.empty()) out += '&';
    out += k + "=" + v;
  }
  return out;
}
