// The head of a replay: where its run started (seed, level, calendar, store, options that change
// play) and which build recorded it.
#pragma once

#include <optional>
#include <string>

#include "app/command_line.h"
#include "engine/prefs/prefs_store.h"
#include "platform/device.h"
#include "platform/json.h"
#include "platform/result.h"

namespace app {

/// What a run starts from, as a replay keeps it.
struct RunStart {
  int seed = 1;
  std::optional<int> setLevel;  // --level: stored before the game starts
  int startLevel = 1;           // the level the run starts on
  LocalDateTime date;
  AdsMode ads = AdsMode::Fill;
  bool adsCloseThemselves = true;
  int quality = 0;
  ScreenInfo screen;
  std::string remoteSource;                   // --remote-settings FILE, or empty
  std::optional<std::string> remoteDocument;  // the document it held
  engine::PrefValues store;                   // the player's store as the run found it
};

/// This build: its version and a hash of its content folder ("0.9.0+data.1a2b3c4d5e6f7a8b").
/// Reads every content file once, then remembers.
const std::string& BuildFingerprint();

Json ReplayHeader(const RunStart& start);
/// The start a header describes; a header that does not describe one fails, saying why.
Result<RunStart> ReadReplayHeader(const Json& header);

}  // namespace app
