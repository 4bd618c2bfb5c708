#pragma once
// The animated base of the windows made from templates for one showing: an opening
// choreography (backdrop fade-in, content slide-up and fade-in, close button last), a closing
// fade-out that ends in the window object's destruction, and the two events that tell the
// owner when each has ended.
//
// Template contract (names through the MegaObject name map): a canvas group on the root,
// "Content" with a canvas group and a rect transform, "Background" with an image, and
// optionally the object `buttonClose` points at. A missing name fails with the map's lookup
// error: "Content" in the starting step, "Background" in Open.
//
// Timings, in scaled game time from Open: 0 backdrop transparent white and close button
// hidden; 0.1 s backdrop fades in over 0.2 s; 0.2 s content fades in over 0.15 s while it
// slides to its rest position over 0.2 s; 0.3 s close button shown and eventOpen. The steps
// are chained by fixed 0.1 s delays on this component, so a window destroyed early stops and
// never raises eventOpen. Close fades the root group out over 0.25 s, then raises eventClose
// and destroys the window object; it acts once however often it is called.
#include <string>

#include "engine/core/GameObject.hpp"
#include "foundation/base/MegaObject.hpp"
#include "foundation/ui/UiArgEvent.hpp"

class Window : public MegaObject {
 public:
  // Handlers take the window; they run in the order added, each guarded (an error is logged
  // and the rest still run).
  using WindowEvent = UiArgEvent<Window&>;

  engine::Handle<engine::GameObject> buttonClose;  // set in the template; may be unset
  WindowEvent eventOpen;                           // once, when the opening ends
  WindowEvent eventClose;                          // once, right before the object is destroyed
  engine::Handle<MegaObject> content;              // "Content", found by Initialize

  // Where the content waits below its rest position until it slides in, in canvas units.
  static constexpr float kParkedY = -1500.0f;

  // A subclass with a starting step of its own calls Initialize there itself.
  void Start() override { Initialize(); }

  // Parks the content below the screen, transparent, scaled to the screen's shape.
  void Initialize();
  // Called by the creator right after making the window.
  void Open();
  // A second call while closing is ignored (logged).
  void Close();
  // Hung on Transition::completedEvent by Close: only this object's "FadeOut" counts.
  void OnClose(const std::string& transitionName, engine::GameObject* obj);

  bool closing() const { return closing_; }

 private:
  bool closing_ = false;
};
