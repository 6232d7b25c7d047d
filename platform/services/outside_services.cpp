#include "platform/services/outside_services.h"

#include "platform/services/install_id.h"

namespace engine {

OutsideServices::OutsideServices(const std::filesystem::path& dataFolder)
    : m_Log(dataFolder.empty() ? std::filesystem::path() : dataFolder / kLogFile),
      m_InstallId(LoadOrCreateInstallId(dataFolder)) {
    // Set last, when the members are already built.
    m_Slot.emplace(this);
}

OutsideServices::OutsideServices(StandIn) : m_Log({}), m_InstallId(LoadOrCreateInstallId({})) {}

OutsideServices::~OutsideServices() = default;

OutsideServices& OutsideServices::Current() {
    if (OutsideServices* s = EngineContext::Current().services) return *s;
    // Made on first use, then shared by later calls.
    static OutsideServices standIn{StandIn{}};
    return standIn;
}

}  // namespace engine
