#pragma once
// The error raised by the event bus and its hosts.
#include <exception>
#include <stdexcept>
#include <string>

class EventsServerException : public std::runtime_error {
 public:
  EventsServerException();
  explicit EventsServerException(const std::string& message);
  EventsServerException(const std::string& message, std::exception_ptr inner);

  // The error this one wraps, if any.
  const std::exception_ptr& inner() const { return inner_; }

 private:
  std::exception_ptr inner_;
};
