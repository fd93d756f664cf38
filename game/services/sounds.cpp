/*
 * Turns each occasion into the name of a sound and passes it to engine::Audio; block sounds add
 * the tier to their name.
 */
#include "game/services/sounds.h"

#include <algorithm>

#include "engine/audio/audio.h"

namespace game {

namespace {

// Clamping keeps the suffix within 1 to TIERS: for "block_broken", tier 0 gives "block_broken_1"
// and tier 12 gives "block_broken_8".
std::string Tiered(std::string_view name, int tier) {
    return std::string(name) + "_" + std::to_string(std::clamp(tier, 1, Sounds::TIERS));
}

}  // namespace

std::string Sounds::BlockCrackedName(int tier) {
    return Tiered("block_cracked", tier);
}

std::string Sounds::BlockBrokenName(int tier) {
    return Tiered("block_broken", tier);
}

void Sounds::BlockCracked(int tier) {
    engine::Audio::PlayEffect(BlockCrackedName(tier));
}

void Sounds::BlockBroken(int tier) {
    engine::Audio::PlayEffect(BlockBrokenName(tier));
}

void Sounds::PaymentLanded(CurrencyType currencyType) {
    // Any currency other than Money gets the crystal sound, so a new CurrencyType would need its
    // own case here.
    engine::Audio::PlayEffect(currencyType == CurrencyType::Money ? "coins_landed" : "crystals_landed");
}

void Sounds::Purchase() {
    engine::Audio::PlayEffect("purchase");
}

void Sounds::LevelUp() {
    engine::Audio::PlayEffect("level_up");
}

void Sounds::SkillFired() {
    engine::Audio::PlayEffect("skill_fired");
}

void Sounds::AdRewarded() {
    engine::Audio::PlayEffect("ad_rewarded");
}

void Sounds::StartMusic() {
    engine::Audio::PlayMusic(MUSIC);
}

}  // namespace game
