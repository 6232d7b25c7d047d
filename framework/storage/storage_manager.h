#pragma once
// The game's storage manager: the base plus one spare stored integer.

#include "framework/storage/storage_manager_base.h"

class StorageManager : public StorageManagerBase {
  public:
    static constexpr const char* kExtendedVariablePersistent = "ExtendedVariablePersistent";

    int ExtendedVariablePersistent() const { return GetInt(kExtendedVariablePersistent, 0); }
    void SetExtendedVariablePersistent(int v) { SetInt(kExtendedVariablePersistent, v); }
};
