#include "services/ox_window.h"

#include "platform/time.h"
#include "platform/trace.h"

void Ox_Window::Show(bool visible) {
  m_tracedVisible = visible;  // told below, also when it does not change
  gameObject()->SetActive(visible);
  TraceVisible(visible);
  if (visible)
    onShowWnd();
  else
    onHideWnd();
}

void Ox_Window::TraceChange() {
  const bool visible = IsVisible();
  if (visible == m_tracedVisible) return;  // only a parent came or went
  m_tracedVisible = visible;
  // Before the first frame the scene is being set up: nothing has been on screen yet.
  if (Time::frameCount() > 0) TraceVisible(visible);
}

void Ox_Window::TraceVisible(bool visible) {
  Trace::Record("window", {{"name", windowName()}, {"visible", visible}});
}
