#pragma once

#include <cstdint>
#include <vector>

namespace game {

enum class TutorialStepName : int32_t {
    DestroyingBlock = 0,
    BuyingTunnel = 1,
    EmployingWorker = 2,
    UpgradeOfWorkerPart1 = 3,
    UpgradeOfWorkerPart2 = 4,
    FreeCrystalsPart1 = 5,
    FreeCrystalsPart2 = 6,
    LevelUp = 7,
};

struct TutorialData {
    // The steps already shown, in the order they were hidden; none is offered twice.
    std::vector<TutorialStepName> shownTutorials;
    bool skip = false;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("shownTutorials", self.shownTutorials, TutorialStepName::LevelUp);
        visit("skip", self.skip);
    }
};

}  // namespace game
