#pragma once
// The fields of a game-service request: text to text, kept in insertion order.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class HTTPRequestData {
 public:
  using Fields = std::vector<std::pair<std::string, std::string>>;

  HTTPRequestData() = default;
  HTTPRequestData(std::initializer_list<std::pair<std::string, std::string>> fields);

  // A new key goes last; an existing one keeps its place and takes the new value.
  void Set(const std::string& key, std::string value);
  const Fields& fields() const { return fields_; }

  // key=value pairs joined with "&", nothing escaped; empty with no fields.
  std::string CreateQueryString() const;
  std::string queryString() const { return CreateQueryString(); }

 private:
  Fields fields_;
};
