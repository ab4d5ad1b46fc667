// Ox_SocialMan: the game's handle on a social network. This build has no social network SDK, so
// nothing signs in and nothing is forwarded; the game's events go through Ox_Metrica.
#pragma once

#include <memory>
#include <string>

#include "analytics/event_params.h"

class Ox_SocialMan {
 public:
  /// Created on the first call; lives until the process ends. Main thread.
  static Ox_SocialMan& Instance();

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
  Ox_SocialMan() = default;
  static inline std::unique_ptr<Ox_SocialMan> _instance;
  bool m_isInitialized = false;
};
