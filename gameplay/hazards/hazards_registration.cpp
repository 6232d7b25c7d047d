/*
 * Lists the hazard components and the fields of each that the registry knows by name, pairing a
 * string with a member pointer. A member left out, such as Obstacle's m_Sequence, is run-time
 * state that the field table does not carry.
 */
#include "gameplay/hazards/hazards_registration.h"

#include "gameplay/breakables/breakable.h"
#include "gameplay/hazards/obstacle.h"
#include "gameplay/hazards/spike.h"
#include "gameplay/hazards/spike_wall.h"
#include "gameplay/hazards/trap.h"
#include "gameplay/hazards/trigger_button.h"
#include "gameplay/hazards/wind_area.h"
#include "platform/assets/component_registry.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

void RegisterHazardComponents(engine::ComponentRegistry& registry) {
    registry.Add<Trap>();
    // m_IsActivated is in the table, so a spike can be set up already spinning, without a button.
    registry.Add<Spike>()
        .Field("m_Rigidbody", &Spike::m_Rigidbody)
        .Field("m_IsActivated", &Spike::m_IsActivated)
        .Field("m_Speed", &Spike::m_Speed);
    // m_IntialPosition is overwritten when the wall is enabled, one entry per spike, so a value
    // given through this table does not last.
    registry.Add<SpikeWall>()
        .Field("m_Traps", &SpikeWall::m_Traps)
        .Field("m_IntialPosition", &SpikeWall::m_IntialPosition)
        .Field("m_TargetPosition", &SpikeWall::m_TargetPosition);
    registry.Add<Obstacle>()
        .Field("m_StartPosition", &Obstacle::m_StartPosition)
        .Field("m_EndPosition", &Obstacle::m_EndPosition)
        .Field("m_ObjectToMove", &Obstacle::m_ObjectToMove)
        .Field("m_Speed", &Obstacle::m_Speed);
    registry.Add<WindArea>().Field("m_Force", &WindArea::m_Force);
    // The timings are compile-time constants of the class and so have no entries.
    registry.Add<TriggerButton>()
        .Field("m_Breakables", &TriggerButton::m_Breakables)
        .Field("m_Traps", &TriggerButton::m_Traps)
        .Field("m_ButtonMesh", &TriggerButton::m_ButtonMesh)
        .Field("m_PressedTargetScale", &TriggerButton::m_PressedTargetScale)
        .Field("m_PressedFx", &TriggerButton::m_PressedFx)
        .Field("m_PressedColor", &TriggerButton::m_PressedColor)
        .Field("m_UnPressedColor", &TriggerButton::m_UnPressedColor);
}
