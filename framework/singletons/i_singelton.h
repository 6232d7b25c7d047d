#pragma once
// What every component singleton answers, whatever its type.

class ISingelton {
  public:
    virtual ~ISingelton() = default;
    // When true, a lookup that finds this object in the scene says so in the log.
    virtual bool IsSingletonLogsEnabled() const = 0;
};
