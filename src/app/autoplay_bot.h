// A bot that plays through the game's own input: it watches the spinning road under the ball,
// holds only while the ball can pass, lets go before a wall, and presses the windows' buttons
// (Restart after a crash, Next after a finish) the way a player would.
#pragma once

#include <string>

class Ox_Figure;
class Ox_Game;

namespace app {

class AutoplayBot {
 public:
  /// Decides this frame's input from what is on screen; call before the engine's step.
  void Think(double gameTime);

 private:
  /// True when the ball, set off now, would meet only bricks of `figure`.
  bool CanPass(const Ox_Game& game, const Ox_Figure& figure) const;
  const Ox_Figure* NextStanding(const Ox_Game& game) const;
  void Press(bool down);
  bool ClickWhenDue(const std::string& handler, double gameTime);

  bool pressed_ = false;
  double windowSince_ = -1;  // when a button to press came up
};

}  // namespace app
