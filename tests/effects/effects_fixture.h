// An engine with one object carrying an effect runner, and a probe effect that records what the
// runner hands it each frame.
#pragma once

#include <string>
#include <vector>

#include "effects/ox_effect_proc.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "support/engine_fixture.h"

struct ProbeSample {
  std::string name;
  float time;
  float coeff;
  bool end;
};

// Logs every update with its game time, coefficient and end flag.
class Probe : public Ox_Effect {
 public:
  Probe(std::string name, float fxTime, bool _next, std::vector<ProbeSample>* log)
      : Ox_Effect(fxTime, _next), name_(std::move(name)), log_(log) {}
  void Update() override { log_->push_back({name_, Time::time(), GetCoeff(), IsEnd()}); }

 private:
  std::string name_;
  std::vector<ProbeSample>* log_;
};

class EffectsFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    obj = CreateObject("animated");
    proc = obj->AddComponent<Ox_EffectProc>();
  }

  Probe* AddProbe(const std::string& name, float fxTime, bool next) {
    return proc->AddEffect<Probe>(name, fxTime, next, &samples);
  }
  /// Steps frames until the queue is empty; fails the test past `limit` seconds.
  void RunUntilIdle(float limit = 5) {
    for (int i = 0; proc->HasEffects(); ++i) {
      ASSERT_LT(static_cast<float>(i) * kFrame, limit) << "the queue never emptied";
      StepFrames(1);
    }
  }
  std::vector<ProbeSample> Of(const std::string& name) const {
    std::vector<ProbeSample> out;
    for (const auto& s : samples)
      if (s.name == name) out.push_back(s);
    return out;
  }

  GameObject* obj = nullptr;
  Ox_EffectProc* proc = nullptr;
  std::vector<ProbeSample> samples;
};
