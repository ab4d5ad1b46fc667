// Ox_SocialMan: the game's handle on a social network. This build has no social network SDK, so
// nothing signs in and nothing is forwarded; the game's events go through Ox_Metrica.
#pragma once

#include <string>

#include "analytics/event_params.h"
#include "platform/lazy_instance.h"

/// Reached through Instance(): made on the run's first call, lives until the run ends.
class Ox_SocialMan : public LazyInstance<Ox_SocialMan> {
 public:
  /// Stays false: there is no network to initialise.
  bool IsInitialized() const { return m_isInitialized; }

  // No social network: these accept the request and do nothing.
  static void SendEvent(const std::string& name) {}
  static void SendEvent(const std::string& name, const EventParams& parameters) {}
  void Init() {}
  void onInitComplete() {}
  void Login() {}
  void Logout() {}

 private:
  friend class LazyInstance<Ox_SocialMan>;
  Ox_SocialMan() = default;
  bool m_isInitialized = false;
};
