// State the game keeps for one run (switches, the balance, the scene's singletons, the ad
// adapter's flags): made on first use in the current run and destroyed with it, so every run
// starts as a new launch would and nothing has to be cleared by hand.
#pragma once

#include <memory>

/// Makes one run's object of a kind.
using RunStateMaker = std::shared_ptr<void> (*)();
/// The current run's object of kind `kind`, made by `make` on the run's first call; it lives
/// until the run ends. Main thread.
void* CurrentRunState(int kind, RunStateMaker make);
/// Destroys the current run's object of kind `kind`, if made; the next call makes a new one.
void ForgetRunState(int kind);
/// A number of its own for each kind of run state, handed out on first use.
int NewRunStateKind();

/// The current run's one T. Each piece of state has a type of its own (a struct inside the
/// class that keeps it): the type is the key.
template <class T>
class RunOwned {
 public:
  /// Cost: a few loads once the run has made it.
  static T& Get() { return *static_cast<T*>(CurrentRunState(Kind(), &Make)); }
  /// Destroys the run's T, so that the next Get makes a new one as a new launch would (tests
  /// that relaunch the game inside one run).
  static void Forget() { ForgetRunState(Kind()); }

 private:
  static int Kind() {
    static const int kind = NewRunStateKind();
    return kind;
  }
  static std::shared_ptr<void> Make() { return std::make_shared<T>(); }
};
