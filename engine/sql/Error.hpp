#pragma once
// The one exception the SQL layer raises: every SQLite failure is translated into it, with
// the file and the statement in the message.
#include <stdexcept>
#include <string>

namespace engine::sql {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine::sql
