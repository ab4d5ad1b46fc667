#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"
#include "app/windowed_run.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "ringfall: %s\n%s", parsed.error.c_str(), app::Usage());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(app::Help(), stdout);
    return 0;
  }
  if (!parsed.options.headless) return app::RunWindowed(parsed.options);
  app::GameApp game(parsed.options);
  if (!game.Start()) {
    std::fprintf(stderr, "ringfall: %s\n", game.error().c_str());
    return 2;
  }
  return game.RunHeadless();
}
