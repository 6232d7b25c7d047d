#include "platform/core/component.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/routines/routine_scheduler.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return m_GameObject->GetTransform();
}
Scene& Component::GetScene() const {
    return m_GameObject->GetScene();
}
const std::string& Component::Name() const {
    return m_GameObject->Name();
}

void Component::SetEnabled(bool enabled) {
    m_GameObject->GetScene().SetComponentEnabled(*this, enabled);
}

// A component of a known type is on a step's list only when it overrides
// that step, so reaching a base version from there means an override called
// it: nothing to do. Without a type record the list could not be chosen up
// front, and the first call takes the component off it.
void Component::OnUpdate() {
    if (!m_Type) GetScene().SkipStep(*this, kUpdate);
}
void Component::OnFixedUpdate() {
    if (!m_Type) GetScene().SkipStep(*this, kFixed);
}
void Component::OnLateUpdate() {
    if (!m_Type) GetScene().SkipStep(*this, kLate);
}

}  // namespace engine

namespace engine {

namespace {
RoutineScheduler* SchedulerOf(const Component& c) {
    RoutineScheduler* s = c.GetScene().Routines();
    return s ? s : RoutineScheduler::Current();
}
}  // namespace

RoutineHandle Component::StartRoutine(Routine routine) {
    RoutineScheduler* s = SchedulerOf(*this);
    if (!s || !GetGameObject().ActiveInHierarchy() || m_Destroying) {
        Log::Error("StartRoutine: '{}' on '{}' is not active, so the routine was not started",
                   Type().name, Name());
        return {};
    }
    return s->Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (RoutineScheduler* s = SchedulerOf(*this)) s->Stop(handle);
}

void Component::StopAllRoutines() {
    if (RoutineScheduler* s = SchedulerOf(*this)) s->StopAllFor(*this);
}

void Component::Invoke(std::function<void()> fn, float seconds) {
    RoutineScheduler* s = SchedulerOf(*this);
    if (!s || !GetGameObject().ActiveInHierarchy()) {
        Log::Error("Invoke: '{}' on '{}' is not active, so the call was not scheduled", Type().name,
                   Name());
        return;
    }
    s->Invoke(this, std::move(fn), seconds);
}

void Component::CancelInvoke() {
    if (RoutineScheduler* s = SchedulerOf(*this)) s->CancelInvokes(*this);
}

bool Component::IsInvoking() const {
    RoutineScheduler* s = SchedulerOf(*this);
    return s && s->IsInvoking(*this);
}

}  // namespace engine
