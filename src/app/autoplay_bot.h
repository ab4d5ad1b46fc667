// A bot that plays through the game's own input: it watches the spinning road under the ball,
// holds only while the ball can pass, lets go before a wall, and presses the windows' buttons
// (an ad's close button, OK on a message, Close on the rate-us prompt, Restart after a crash, Next
// after a finish) the way a player would, each a reaction time after its window came up.
// Perfect, it acts in the frame it sees a gap; as a player model it plans its presses and
// releases a reaction time ahead and misses each by a normal timing error.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "app/command_line.h"

class Ox_Figure;
class Ox_Game;
class Selectable;

namespace app {

class AutoplayBot {
 public:
  explicit AutoplayBot(std::optional<PlayerModel> player = {}, int32_t seed = 1);

  /// Decides this frame's input from what is on screen; call before the engine's step.
  void Think(double gameTime);

 private:
  /// Seconds from now until the ball, set off `delay` seconds from now at collider height
  /// `ballY`, reaches `figure`.
  float ArrivalIn(const Ox_Game& game, const Ox_Figure& figure, float ballY, float delay) const;
  /// True when no wall of `figure` lies under the ball's path `seconds` from now.
  bool WallFreeIn(const Ox_Game& game, const Ox_Figure& figure, float seconds) const;
  /// True when the ball, set off now, would meet only bricks of `figure`.
  bool CanPass(const Ox_Game& game, const Ox_Figure& figure) const;
  const Ox_Figure* NextStanding(const Ox_Game& game) const;
  /// Seconds from now until a descent set off `delay` seconds from now at collider height
  /// `ballY` meets a wall it cannot break; negative when none is on screen.
  float WallIn(const Ox_Game& game, float ballY, float delay) const;
  float BallY(const Ox_Game& game) const;
  void Press(bool down);
  /// Clicks the visible button with `handler` `after` real seconds after it came up; true
  /// while one is up.
  bool ClickWhenDue(const std::string& handler, double after);
  /// Presses the button of the topmost window it knows once that window has been up long
  /// enough; true while one is up.
  bool CloseWindows();

  void ThinkPerfect(const Ox_Game& game);
  void ThinkAsPlayer(const Ox_Game& game, double now);
  void PlanPress(const Ox_Game& game, double now);
  void PlanRelease(const Ox_Game& game, double now);
  double Missed(double aim);

  bool pressed_ = false;
  const Selectable* waitingOn_ = nullptr;  // the button it last saw to press
  double windowSince_ = -1;                // when that button came up
  std::optional<PlayerModel> player_;
  std::mt19937 noise_;                    // its own, so the road's draws stay those of the seed
  double pressAt_ = -1, releaseAt_ = -1;  // planned input changes; -1: none
  double pressAim_ = -1;                  // when the planned press was meant to come
  const Ox_Figure* pressFor_ = nullptr;   // the figure the planned press was meant for
  double lastChange_ = -1;                // when the input last changed
  bool planFire_ = false;                 // fire mode as last seen while held
};

}  // namespace app
