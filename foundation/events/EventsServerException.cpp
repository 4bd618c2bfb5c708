/*
 * Each constructor passes its text to std::runtime_error, which what() returns; only the last
 * fills inner_, otherwise it stays null.
 */
#include "foundation/events/EventsServerException.hpp"

EventsServerException::EventsServerException() : std::runtime_error("Events server error") {}

EventsServerException::EventsServerException(const std::string& message) : std::runtime_error(message) {}

EventsServerException::EventsServerException(const std::string& message, std::exception_ptr inner)
    : std::runtime_error(message), inner_(std::move(inner)) {}
