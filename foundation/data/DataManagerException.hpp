#pragma once
// The data layer's failure, with a fixed message; rowID names the row when there is one.
#include <exception>
#include <stdexcept>
#include <string>

class DataManagerException : public std::runtime_error {
 public:
  DataManagerException() : std::runtime_error("DataManagerException") {}
  explicit DataManagerException(const std::string& message) : std::runtime_error(message) {}
  DataManagerException(const std::string& message, std::exception_ptr inner)
      : std::runtime_error(message), innerException(std::move(inner)) {}
  DataManagerException(const std::string& message, int rowID) : std::runtime_error(message), rowID(rowID) {}

  int rowID = 0;
  std::exception_ptr innerException;
};
