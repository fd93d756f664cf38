/*
 * Mirrors the preferences store's write failure in a notice, polling it each frame and touching
 * the widgets only when the failure differs from the one shown.
 */
#include "game/ui/save_notice.h"

#include "engine/core/object.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/text.h"

namespace game {

void SaveNotice::Start() {
    // Shown unconditionally, because _shown already starts as None and Update alone would never
    // hide a notice left active in the scene.
    Show(engine::PreferencesStore::Current().WriteFailure());
}

// One comparison a frame; the store only learns more at a commit.
void SaveNotice::Update() {
    const engine::SaveFailure failure = engine::PreferencesStore::Current().WriteFailure();
    if (failure != _shown) Show(failure);
}

void SaveNotice::Show(engine::SaveFailure failure) {
    _shown = failure;
    if (notice) notice->SetActive(failure != engine::SaveFailure::None);
    if (!reasonText) return;
    switch (failure) {
        case engine::SaveFailure::ReadOnly:
            reasonText->text = readOnlyReason;
            break;
        case engine::SaveFailure::DiskFull:
            reasonText->text = diskFullReason;
            break;
        case engine::SaveFailure::Unwritable:
        // With no failure the notice is inactive, so this text is not a message for that case.
        case engine::SaveFailure::None:
            reasonText->text = unwritableReason;
            break;
    }
}

}  // namespace game
