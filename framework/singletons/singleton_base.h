#pragma once
// SingletonBase<T>: the component base of Singleton<T>. Its only job is to
// give the creation handler a slot of its own that Singleton<T> overrides.

#include "platform/core/component.h"

template <typename T>
class SingletonBase : public engine::Component {
  public:
    void OnCreate() override {}
};
