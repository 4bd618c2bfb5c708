#pragma once
// Routines: C++20 coroutines owned by a behaviour and resumed by the engine once per frame.
//
//   engine::Routine Blink(Handle<Image> img) {    // no reference parameters, no capturing
//     co_await engine::WaitForSeconds{0.5f};        // lambdas as coroutines (GCC 12 bugs)
//     co_await engine::NextFrame{};
//   }
//   StartRoutine(Blink(image));
//
// The first step runs inside StartRoutine. A routine ends unfinished when its owner's object
// is deactivated or destroyed, or when stopped; a thrown error is logged and ends it.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

struct RoutineWait {
  enum class Kind { None, Frame, Scaled, Realtime, Condition, Routine };
  Kind kind = Kind::None;
  double until = 0.0;                 // Scaled / Realtime deadline
  std::function<bool()> condition;    // Condition
  std::uint64_t routine = 0;          // Routine: id of the routine waited for
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }  // logged by the scheduler
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine to the scheduler (the Routine object no longer owns it).
  Handle Release() { auto h = h_; h_ = nullptr; return h; }

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

// Identifies a started routine; 0 means none (the start was refused or it already ended).
struct RoutineId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const RoutineId&) const = default;
};

namespace detail {
double ScaledNow();
double RealNow();
template <class Fill>
struct WaitAwaiter {
  Fill fill;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { fill(h.promise().wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resume on the next frame.
struct NextFrame {
  auto operator co_await() const {
    auto f = [](RoutineWait& w) { w = {}; w.kind = RoutineWait::Kind::Frame; };
    return detail::WaitAwaiter<decltype(f)>{f};
  }
};

// Resume on the first frame at which this many seconds of scaled game time have passed.
struct WaitForSeconds {
  float seconds;
  auto operator co_await() const {
    auto f = [s = seconds](RoutineWait& w) {
      w = {};
      w.kind = RoutineWait::Kind::Scaled;
      w.until = detail::ScaledNow() + s;
    };
    return detail::WaitAwaiter<decltype(f)>{f};
  }
};

// The same in real (unscaled) time.
struct WaitForSecondsRealtime {
  float seconds;
  auto operator co_await() const {
    auto f = [s = seconds](RoutineWait& w) {
      w = {};
      w.kind = RoutineWait::Kind::Realtime;
      w.until = detail::RealNow() + s;
    };
    return detail::WaitAwaiter<decltype(f)>{f};
  }
};

// Resume on the first frame at which the condition holds (checked once per frame).
// GCC 12 destroys a co_awaited temporary twice when it owns state with a destructor: with a
// condition that captures such state, name the wait first (`WaitUntil w{...}; co_await w;`).
struct WaitUntil {
  std::function<bool()> condition;
  auto operator co_await() const {
    auto f = [c = condition](RoutineWait& w) {
      w = {};
      w.kind = RoutineWait::Kind::Condition;
      w.condition = c;
    };
    return detail::WaitAwaiter<decltype(f)>{f};
  }
};

// Resume once another started routine has ended (at once if it already has).
struct WaitForRoutine {
  RoutineId routine;
  auto operator co_await() const {
    auto f = [r = routine](RoutineWait& w) {
      w = {};
      w.kind = RoutineWait::Kind::Routine;
      w.routine = r.value;
    };
    return detail::WaitAwaiter<decltype(f)>{f};
  }
};

}  // namespace engine
