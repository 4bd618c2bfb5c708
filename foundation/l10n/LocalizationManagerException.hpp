#pragma once
// The failure of a text lookup, with one of the localization's fixed messages.
#include <exception>
#include <stdexcept>
#include <string>

class LocalizationManagerException : public std::runtime_error {
 public:
  LocalizationManagerException() : std::runtime_error("LocalizationManagerException") {}
  explicit LocalizationManagerException(const std::string& message) : std::runtime_error(message) {}
  LocalizationManagerException(const std::string& message, std::exception_ptr inner)
      : std::runtime_error(message), innerException(std::move(inner)) {}

  std::exception_ptr innerException;
};
