#include "platform/services/outside_services.h"

#include "platform/services/install_id.h"

namespace engine {

OutsideServices::OutsideServices(const std::filesystem::path& dataFolder)
    : m_Log(dataFolder.empty() ? std::filesystem::path() : dataFolder / kLogFile),
      m_InstallId(LoadOrCreateInstallId(dataFolder)),
      m_Prev(s_Current) {
    s_Current = this;
}

OutsideServices::~OutsideServices() {
    if (s_Current == this) s_Current = m_Prev;
}

OutsideServices& OutsideServices::Current() {
    if (s_Current) return *s_Current;
    static OutsideServices standIn{std::filesystem::path()};
    return standIn;
}

}  // namespace engine
