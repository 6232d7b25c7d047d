#pragma once
// RemoteConfigManager: where configuration delivered from a server will be
// taken in. Nothing is delivered yet: it holds no values and its start
// handler only does what every manager's does.

#include "framework/singletons/singleton.h"

class RemoteConfigManager : public Singleton<RemoteConfigManager> {
  public:
    void OnStart() override { Singleton<RemoteConfigManager>::OnStart(); }
};
