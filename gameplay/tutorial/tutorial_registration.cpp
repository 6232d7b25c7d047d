/*
 * Adds the tutorial panel to the component registry, binding its label and cursor handles to the
 * field names given as strings.
 */
#include "gameplay/tutorial/tutorial_registration.h"

#include "gameplay/tutorial/tutorial_panel.h"
#include "platform/assets/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

void RegisterTutorialComponents(engine::ComponentRegistry& registry) {
    registry.Add<TutorialPanel>()
        .Field("m_Text", &TutorialPanel::m_Text)
        .Field("m_Cursor", &TutorialPanel::m_Cursor);
}
