// The base of every window: shown and hidden as a whole, and told each time.
#pragma once

#include <string>

#include "platform/component_copy.h"
#include "platform/scene.h"

class Ox_Window : public Component {
 public:
  /// The window object's own active flag.
  bool IsVisible() const { return gameObject()->activeSelf(); }
  /// Sets the active flag and notifies, also when the window already was in that state.
  void Show(bool visible);
  void Hide() { Show(false); }

  virtual void onShowWnd() {}
  virtual void onHideWnd() {}
  /// A window switched on or off directly, without Show, is traced as well (not notified).
  void OnEnable() override { TraceChange(); }
  void OnDisable() override { TraceChange(); }
  /// The window's class name, as traces and tools name it ("Ox_GameOver").
  virtual const char* windowName() const = 0;

 private:
  void TraceChange();
  void TraceVisible(bool visible);

  bool m_tracedVisible = false;  // the own active flag the trace last told
};

/// Concrete windows derive through this: Instantiate copies them like any component.
template <class T>
using WindowBehaviour = DerivedBehaviour<T, Ox_Window>;
