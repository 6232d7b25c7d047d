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

// The base versions run only for components that do not override them, once:
// they take the component off the list for that step.
void Component::OnUpdate() {
    GetScene().SkipStep(*this, kUpdate);
}
void Component::OnFixedUpdate() {
    GetScene().SkipStep(*this, kFixed);
}
void Component::OnLateUpdate() {
    GetScene().SkipStep(*this, kLate);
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
