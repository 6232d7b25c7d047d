#pragma once
// Trap: something a floor button sets off. Kinds override ActivateTrap and
// call this base first.

#include "platform/core/component.h"

class Trap : public engine::Component {
  public:
    virtual void ActivateTrap();
};
