// The message box: a text and an OK button that closes it.
#pragma once

#include <string>

#include "platform/ui.h"
#include "services/ox_window.h"

class Ox_Message : public WindowBehaviour<Ox_Message> {
 public:
  Ref<Text> m_text;

  const char* windowName() const override { return "Ox_Message"; }
  void RemapRefs(const CloneMap& map) override { map(m_text); }

  /// Opens with `message`.
  void Show(const std::string& message) {
    Show(true);
    m_text->text = message;
  }
  using Ox_Window::Show;
  void onClickOK() { Show(false); }
};
