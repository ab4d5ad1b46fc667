// The two report wrappers of the game. They behave the same; the shop's random unlock reports
// through Ox_MetricaAlt, everything else through Ox_Metrica:
//
//   Ox_Metrica::SendEvent("level_finish", "level", level, "result", "lose", "skin", skin);
#pragma once

#include "analytics/event_report.h"

class Ox_Metrica : public EventReporter<Ox_Metrica> {};

class Ox_MetricaAlt : public EventReporter<Ox_MetricaAlt> {};
