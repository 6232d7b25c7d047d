#include "app/game_session.h"

#include "app/manager_registry.h"
#include "camera/camera_components.h"
#include "feedback/feedback_registration.h"
#include "framework/managers/spine_components.h"
#include "framework/storage/storage_manager.h"
#include "gameplay/breakables/breakables_registration.h"
#include "gameplay/enemies/enemies_registration.h"
#include "gameplay/hazards/hazards_registration.h"
#include "gameplay/hero/hero_registration.h"
#include "gameplay/level/level.h"
#include "gameplay/tutorial/tutorial_registration.h"
#include "gameplay/weapons/weapons_registration.h"
#include "input/input_registration.h"
#include "platform/anim/anim_registration.h"
#include "platform/assets/asset_database.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/scene_loader.h"
#include "platform/audio/audio_registration.h"
#include "platform/audio/null/null_audio.h"
#include "platform/audio/openal/openal_audio.h"
#include "platform/haptics/device_haptics.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/physics_registration.h"
#include "platform/physics/physics_settings.h"
#include "platform/render/fx_registration.h"
#include "platform/render/null/null_renderer.h"
#include "platform/render/render_registration.h"
#include "platform/services/outside_services.h"
#include "platform/ui/ui_registration.h"
#include "services/analytics/analytics_manager.h"
#include "services/services_components.h"
#include "ui/ui_registration.h"

namespace arcblade {

void GameSession::RegisterTypes() {
    // The registry and the asset database are process-wide, not part of a session, so one call
    // serves every session made afterwards.
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Global();
    QuillfenSDK::RegisterSpineComponents(registry);
    QuillfenSDK::RegisterInputComponents(registry);
    RegisterManagerRegistry(registry);
    RegisterLevelComponents(registry);
    RegisterHeroComponents(registry);
    RegisterEnemyComponents(registry);
    RegisterWeaponComponents(registry);
    RegisterBreakableComponents(registry);
    RegisterHazardComponents(registry);
    RegisterTutorialComponents(registry);
    engine::RegisterPhysicsComponents(registry);
    engine::RegisterAnimComponents(registry);
    engine::RegisterUiComponents(registry);
    engine::RegisterAnimAssets(engine::AssetDatabase::Global());
    RegisterServicesComponents(registry);
    RegisterCameraComponents(registry);
    RegisterFeedbackComponents(registry);
    RegisterGameUiComponents(registry);
    engine::RegisterRenderComponents(registry);
    engine::RegisterRenderAssets(engine::AssetDatabase::Global());
    engine::RegisterFxComponents(registry, engine::AssetDatabase::Global());
    engine::RegisterAudioTypes(registry, engine::AssetDatabase::Global());
}

GameSession::GameSession(GameSessionOptions options) {
    // An empty folder makes a store in memory, which says settings won't be kept.
    m_Settings = std::make_unique<engine::SettingsStore>(options.dataFolder);
    // The session stays the owner and hands out only a raw pointer. It must be withdrawn before
    // m_Settings is freed, which the last line of the destructor does.
    StorageManagerBase::UseStore(m_Settings.get());

    m_Engine = std::make_unique<engine::Engine>(std::move(options.clock));
    engine::Time::SetTargetFrameRate(60);

    // Physics with the project's settings; bad entries are reported and skipped.
    m_Physics = std::make_unique<engine::PhysicsWorld>(*m_Engine);
    engine::PhysicsSettings physics;
    engine::AssetDatabase& assets = engine::AssetDatabase::Global();
    // The result is not looked at: whatever `physics` holds after the load is what gets applied.
    engine::PhysicsSettings::Load(assets, "physics.json", physics);
    physics.ApplyLayerNames();
    m_Physics->Apply(physics);

    m_Tweens = std::make_unique<engine::TweenManager>(m_Engine.get());
    if (!options.input) options.input = std::make_unique<engine::ScriptedInput>();
    m_Input = std::make_unique<engine::InputSystem>(*m_Engine, std::move(options.input));

    // The outside services start with the game, before its scene.
    m_Services = std::make_unique<engine::OutsideServices>(options.dataFolder);
    // These are static calls, not tied to this session object. The reset comes first so that the
    // start belongs to the new run and not to one played earlier in the process.
    QuillfenSDK::AnalyticsManagerBase::ResetForNewRun();
    QuillfenSDK::AnalyticsManagerBase::OnGameStart();
    // The factory needs a standing engine, so it can't run before this point. It may also return
    // null, which ends in the headless renderer just as a missing factory does.
    if (options.renderer) m_Renderer = options.renderer(*m_Engine);
    if (!m_Renderer) m_Renderer = std::make_unique<engine::NullRenderer>(*m_Engine);
    m_Ui = std::make_unique<engine::UiEventSystem>(*m_Engine);
    // What a headless renderer is given is never shown: the interface keeps
    // its layout and texts but builds no meshes for it.
    m_Ui->SetDrawn(!m_Renderer->Headless());
    // Nor are the world's effects: they keep simulating, unseen.
    m_Renderer->SetShown(!m_Renderer->Headless());
    if (options.soundAndRumble) {
        m_Audio = engine::OpenAlAudio::OpenOrSilent(*m_Engine);
        m_Haptics = engine::OpenDeviceHaptics(*m_Engine);
    } else {
        m_Audio = std::make_unique<engine::NullAudio>(*m_Engine);
        m_Haptics = std::make_unique<engine::NullHaptics>();
    }
}

GameSession::~GameSession() {
    // The scene's components let go of physics, tweens and the store while
    // those still stand; then they go in reverse order of making.
    m_Engine->Shutdown();
    // The order is written out because the members are not declared in the order they are made.
    // m_Renderer is declared before m_Physics but made after it, so leaving this to implicit
    // destruction would free physics while the renderer still stood.
    m_Haptics.reset();
    m_Audio.reset();
    m_Ui.reset();
    m_Services.reset();
    m_Renderer.reset();
    m_Input.reset();
    m_Tweens.reset();
    m_Physics.reset();
    m_Engine.reset();
    // m_Settings is freed only after this body ends, so the manager is never left pointing at a
    // dead store.
    StorageManagerBase::UseStore(nullptr);
}

bool GameSession::LoadMainScene() {
    // The scene names component types, so RegisterTypes must have run before this.
    return engine::LoadScene(engine::AssetDatabase::Global(), kMainScene, m_Engine->GetScene());
}

}  // namespace arcblade
