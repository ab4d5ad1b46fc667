#include "screens/ox_window.h"

#include "platform/trace.h"

void Ox_Window::Show(bool visible) {
  gameObject()->SetActive(visible);
  Trace::Record("window", {{"name", windowName()}, {"visible", visible}});
  if (visible)
    onShowWnd();
  else
    onHideWnd();
}
