// The stats store's view of the remote settings service, and its completion handlers.
#include "platform/log.h"
#include "platform/remote_settings.h"
#include "playerdata/ox_stats.h"

namespace {

constexpr const char* kUpdatedFlag = "remote_settings_updated";

const char* BoolText(bool value) {
  return value ? "True" : "False";
}

// The screen controller's one-line debug output drops its lines; ours go to the log's info level,
// which a verbose run shows.
void DebugOut(const std::string& line) {
  LogInfo("STATS", line);
}

RemoteSettings& Remote() {
  return Service<RemoteSettings>::Get();
}

}  // namespace

int Ox_Stats::GetRemoteInt(std::string_view name, int defaultValue) const {
  return Remote().GetInt(name, defaultValue);
}

float Ox_Stats::GetRemoteFloat(std::string_view name, float defaultValue) const {
  return Remote().GetFloat(name, defaultValue);
}

bool Ox_Stats::GetRemoteBool(std::string_view name, bool defaultValue) const {
  return Remote().GetBool(name, defaultValue);
}

std::string Ox_Stats::GetRemoteStr(std::string_view name, std::string_view defaultValue) const {
  return Remote().GetString(name, std::string(defaultValue));
}

int Ox_Stats::BannerShowLevel() const {
  return GetRemoteInt("ad_banner_show_level", 10);
}

bool Ox_Stats::IsRemoteSettingsUpdated() const {
  return GetTempVarInt(kUpdatedFlag, 0) != 0;
}

void Ox_Stats::RemoteSettingsCompleted(bool wasUpdatedFromServer, bool settingsChanged,
                                       int serverResponse) {
  if (serverResponse == 200) SetTempVar(kUpdatedFlag, 1);
  DebugOut("RemoteSettings COMPLETED ++ !! resp " + std::to_string(serverResponse) + " Updt " +
           BoolText(settingsChanged) + " fromServ" + BoolText(wasUpdatedFromServer));
}

void Ox_Stats::RemoteSettingsUpdated() {
  SetTempVar(kUpdatedFlag, 1);
  DebugOut("RemoteSettingsUpdated ++ !! --");
  DebugOut(">>> " + std::to_string(GetRemoteInt("inapp_rate_level_ios", -1)));
}
