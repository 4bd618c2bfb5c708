/*
 * Lets tests compare the order of calls across objects: probes may share one Journal, and each
 * entry carries the label or object name as a prefix. The hooks go through Record, which does
 * nothing without a journal.
 */
#pragma once
// A behaviour that records its lifecycle calls, for the engine tests.
#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"

namespace engine::test {

struct Journal {
  std::vector<std::string> calls;
  void Add(const std::string& s) { calls.push_back(s); }
  std::string Joined() const {
    std::string out;
    for (const auto& c : calls) out += (out.empty() ? "" : " ") + c;
    return out;
  }
};

class Probe : public Behaviour {
 public:
  // Not owned, and it must outlive the probe, which still writes during teardown.
  Journal* journal = nullptr;
  std::string label;
  bool throwInUpdate = false;
  int updates = 0;

  void Record(const char* what) {
    if (journal) journal->Add((label.empty() ? name() : label) + "." + what);
  }
  void Ping() { Record("Ping"); }

 protected:
  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void Update() override {
    // Counted before the throw, so a failing update counts too.
    ++updates;
    Record("Update");
    if (throwInUpdate) throw std::runtime_error("boom");
  }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }
};

}  // namespace engine::test
