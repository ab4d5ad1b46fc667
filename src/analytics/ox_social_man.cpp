/*
 * Instance builds the shared object lazily and without a lock, hence main-thread use.
 */
#include "analytics/ox_social_man.h"

Ox_SocialMan& Ox_SocialMan::Instance() {
  if (!_instance) _instance.reset(new Ox_SocialMan());
  return *_instance;
}
