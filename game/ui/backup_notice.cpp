#include "game/ui/backup_notice.h"

#include "engine/core/object.h"
#include "engine/locale/language.h"
#include "engine/ui/text.h"
#include "game/foundation/wait_for_seconds_pool.h"
#include "game/persistence/save_files.h"

namespace game {

void BackupNotice::Start() {
    const std::string& restored = SaveFiles::restoredBackup();
    if (notice) notice->SetActive(!restored.empty());
    if (restored.empty()) return;
    if (line) {
        std::string shown = engine::Tr(text);
        if (const size_t at = shown.find("{0}"); at != std::string::npos) shown.replace(at, 3, restored);
        line->text = shown;
    }
    StartRoutine(HideLater());
}

engine::Routine BackupNotice::HideLater() {
    co_await WaitForSecondsPool::Get(seconds, true);
    if (notice) notice->SetActive(false);
}

}  // namespace game
