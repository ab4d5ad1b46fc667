// Reporting analytics events: the parameter pairs in argument order, then the player's A/B test
// tag, then the installed sink. Ox_Metrica and Ox_MetricaAlt both report through here.
#pragma once

#include <string>

#include "analytics/event_params.h"
#include "platform/scene.h"

namespace event_report {

/// The delivery step: adds "ab_group" = remote "ab_experiment" + ":" + remote "ab_group" (each
/// "default" while the remote settings have none) after the caller's parameters, and hands the
/// event to the analytics sink (and the trace). A broken set, or one that already holds
/// "ab_group", is a programming error: logged, and nothing is reported. Main thread.
void Deliver(const std::string& eventName, EventParams parameters);

}  // namespace event_report

/// The static report operations of a scene component that has no state of its own.
template <class Wrapper>
class EventReporter : public Behaviour<Wrapper> {
 public:
  static void SendEvent(const std::string& eventName) { event_report::Deliver(eventName, {}); }
  static void SendEvent(const std::string& eventName, std::string param, AnalyticsValue value) {
    EventParams p;
    p.Add(std::move(param), std::move(value));
    event_report::Deliver(eventName, std::move(p));
  }
  static void SendEvent(const std::string& eventName, std::string param1, AnalyticsValue value1,
                        std::string param2, AnalyticsValue value2) {
    EventParams p;
    p.Add(std::move(param1), std::move(value1));
    p.Add(std::move(param2), std::move(value2));
    event_report::Deliver(eventName, std::move(p));
  }
  static void SendEvent(const std::string& eventName, std::string param1, AnalyticsValue value1,
                        std::string param2, AnalyticsValue value2, std::string param3,
                        AnalyticsValue value3) {
    EventParams p;
    p.Add(std::move(param1), std::move(value1));
    p.Add(std::move(param2), std::move(value2));
    p.Add(std::move(param3), std::move(value3));
    event_report::Deliver(eventName, std::move(p));
  }
  static void SendEvent(const std::string& eventName, std::string param1, AnalyticsValue value1,
                        std::string param2, AnalyticsValue value2, std::string param3,
                        AnalyticsValue value3, std::string param4, AnalyticsValue value4) {
    EventParams p;
    p.Add(std::move(param1), std::move(value1));
    p.Add(std::move(param2), std::move(value2));
    p.Add(std::move(param3), std::move(value3));
    p.Add(std::move(param4), std::move(value4));
    event_report::Deliver(eventName, std::move(p));
  }
  static void SendEvent(const std::string& eventName, EventParams parameters) {
    event_report::Deliver(eventName, std::move(parameters));
  }
  /// The analytics service needs no start-up here: nothing leaves the device.
  static void Init(bool firstStart) {}
};
