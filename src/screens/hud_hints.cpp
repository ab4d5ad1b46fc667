/*
 * Decides each frame, from the state of the windows and the run, whether the score and the "hold"
 * hint are visible, and animates the hint while it is up. OnPress only sets a flag, which the next
 * Update reads.
 */
#include "screens/hud_hints.h"

#include <cmath>

#include "platform/time.h"
#include "playerdata/ox_stats.h"
#include "run/ox_game.h"
#include "screens/ox_end_windows.h"
#include "screens/ox_main_menu.h"
#include "screens/ox_ui_proc.h"

namespace {
constexpr float kPressCycle = 1.2f;  // seconds: press in, hold, let go
}

void HudHints::RemapRefs(const CloneMap& map) {
  map(m_ui);
  map(m_score);
  map(m_hint);
  map(m_touch);
  map(m_ripple);
}

void HudHints::Update() {
  if (!m_ui) return;
  const Ox_UIProc& ui = *m_ui;
  const bool menuUp = ui.m_mainMenu && ui.m_mainMenu->IsVisible();
  // The score should be active exactly when the menu is not, so equal values mean it is in the
  // wrong state.
  if (m_score && m_score->activeSelf() == menuUp) m_score->SetActive(!menuUp);

  const bool endUp = (ui.m_wndGameOver && ui.m_wndGameOver->IsVisible()) ||
                     (ui.m_wndGameWin && ui.m_wndGameWin->IsVisible());
  const bool fresh = ui.m_game && ui.m_game->m_numKilled == 0;
  const bool waiting = !menuUp && !endUp && fresh && Ox_Stats::Instance().level() <= m_levels;
  if (!waiting) m_pressed = false;  // the next run waits for its own first press
  const bool show = waiting && !m_pressed;
  if (!m_hint) return;
  if (m_hint->activeSelf() != show) {
    m_hint->SetActive(show);
    // Restarts the cycle, so the fingertip begins each showing unpressed.
    m_age = 0;
  }
  if (show) Animate();
}

void HudHints::Animate() {
  // Unscaled time keeps the hint moving even when game time is slowed or stopped.
  m_age += Time::unscaledDeltaTime();
  const float phase = std::fmod(m_age, kPressCycle) / kPressCycle;
  // In over the first fifth, held, out over the last fifth.
  const float pressed = Clamp01(std::min(phase * 5, (1 - phase) * 5));
  if (m_touch) {
    const float s = 1 - 0.18f * pressed;
    m_touch->transform()->SetLocalScale(Vec3(s, s, 1));
  }
  if (m_ripple) {
    const float grow = 0.6f + 0.9f * phase;
    m_ripple->transform()->SetLocalScale(Vec3(grow, grow, 1));
    // Alpha is zero at both ends of the cycle, which hides the ring's jump from scale 1.5 back to
    // 0.6.
    m_ripple->color.a = 0.8f * pressed * (1 - phase);
  }
}
