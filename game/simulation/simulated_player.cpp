#include "game/simulation/simulated_player.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_snapshot.h"
#include "engine/ui/ui_tree.h"
#include "engine/world/box_collider_2d.h"
#include "engine/world/camera.h"
#include "engine/world/screen.h"
#include "game/boosts/block.h"
#include "game/boosts/crystals.h"
#include "game/boosts/experience.h"
#include "game/boosts/offline_income.h"
#include "game/boosts/power_ups.h"
#include "game/boosts/skill.h"
#include "game/boosts/skills.h"
#include "game/boosts/upgrades.h"
#include "game/mine/camera_settings.h"
#include "game/mine/tunnel.h"
#include "game/mine/tunnel_view.h"
#include "game/mine/tunnels_manager.h"
#include "game/persistence/player.h"
#include "game/services/ads.h"
#include "game/simulation/simulated_game.h"
#include "game/ui/panel_manager.h"
#include "game/ui/skills_panel.h"

namespace game {

namespace {

using engine::Vector2;
using Kind = PlayerProfile::Purchase;

// A panel that slides in is pressed once it has arrived; this is how soon the player looks again.
constexpr double GLANCE_SECONDS = 0.25;
// A purchase whose button cannot be pressed this many times in a row is left alone for a minute:
// something the player cannot see past is in the way.
constexpr int STUCK_AFTER = 8;
constexpr double STUCK_SECONDS = 60;
// A sweep over a tunnel's eight blocks, and one pass of the finger over a single block.
constexpr double SWEEP_SECONDS = 0.5;
constexpr double PASS_SECONDS = 0.15;
// A drag of a list by a quarter of its window each way from its middle.
constexpr double DRAG_SECONDS = 0.6;
// The most passes over one super block in one go, before the player looks around again.
constexpr int MAX_PASSES = 24;
// Before the first drill the blocks are the only way to earn, so every player sweeps them.
constexpr double FIRST_COINS_SWEEPS_PER_MINUTE = 30;

// These paths are matched by object name from a canvas downwards. When an object is renamed its
// button is no longer found, and the player passes it over without an error.
const std::string LEVEL_UP = "Top bar/Bar/Level Up";
const std::string GET_CRYSTALS = "Top bar/Bar/Get Crystals";
const std::string UPGRADES_BUTTON = "Bottom buttons/Buttons/Upgrades";
const std::string SKILLS_BUTTON = "Bottom buttons/Buttons/Skills";
const std::string DOUBLE_INCOME_AD = "Double income/Area/Display/Watch ad";
const std::string MOVE_UP = "Mine controls/Move buttons/Move up";
const std::string MOVE_DOWN = "Mine controls/Move buttons/Move down";
const std::string OFFLINE_TAKE = "Panels/Offline income panel/Offline income/Take";
const std::string OFFLINE_DOUBLE = "Panels/Offline income panel/Offline income/Double it";
const std::string LEVEL_TAKE = "Panels/Level panel/Level/Take";
const std::string LEVEL_DOUBLE = "Panels/Level panel/Level/Double it";
const std::string POWER_UP_TAKE = "Panels/Power up panel/Power up/Take";
const std::string POWER_UP_TAKE_MORE = "Panels/Power up panel/Power up/Take more";
const std::string CLAIM = "Panels/Crystals panel/Crystals/Rows/Free crystals/Claim";
// The index is the `which` of a drill upgrade, 0 for speed and 1 for power, and has to agree with
// the order in Candidates.
const std::string WORKER_ROWS[2] = {"Panels/Worker panel/Worker/Speed/Buy",
                                    "Panels/Worker panel/Worker/Power/Buy"};

std::string TunnelPath(int32_t tunnel, std::string_view rest) {
    return "Mine/Tunnel " + std::to_string(tunnel) + "/" + std::string(rest);
}

// The row is looked up by its displayed name, so the path follows the same conversion as the
// panel's text. A type outside the table of names throws from at().
std::string UpgradeRowPath(int32_t type) {
    return "Panels/Upgrades panel/Upgrades/List/Content/" +
           PanelManager::CamelCaseToNormalText(UPGRADE_TYPE_NAMES.at(static_cast<size_t>(type))) + "/Buy";
}

std::string SkillRowPath(int32_t type) {
    return "Panels/Skills panel/Skills/List/Content/" +
           SkillsPanel::GetRowName(static_cast<SkillType>(type)) + "/Buy";
}

// The far edges are excluded: on a screen 540 wide, x = 539.5 is on it and x = 540 is not.
bool OnScreen(Vector2 point) {
    return point.x >= 0 && point.y >= 0 && point.x < static_cast<float>(engine::Screen::width()) &&
           point.y < static_cast<float>(engine::Screen::height());
}

bool AnyPanelOpen() {
    const PanelManager& panels = PanelManager::Instance();
    // Takes the values of Panel to run from 0 in step with PANEL_NAMES.
    for (size_t kind = 0; kind < PANEL_NAMES.size(); ++kind) {
        if (panels.IsPanelVisible(static_cast<Panel>(kind))) return true;
    }
    return false;
}

}  // namespace

SimulatedPlayer::ShownButton SimulatedPlayer::FindButton(const std::string& path) {
    // A path starts at the canvas that holds the button, or at the world objects around a world
    // canvas (as the interface's dump names them); the rest are the names of children.
    for (const engine::Canvas* canvas : engine::Canvas::InDrawOrder()) {
        // The prefix ends with the canvas' own name: most canvases are passed over on that alone.
        if (path.find(canvas->object().name()) == std::string::npos) continue;
        const std::string prefix = engine::UiSnapshot::PathOf(canvas->object());
        if (!path.starts_with(prefix) || (path.size() > prefix.size() && path[prefix.size()] != '/'))
            continue;
        engine::Object* object = &canvas->object();
        size_t from = prefix.size() + 1;
        while (object && from <= path.size()) {
            const size_t slash = std::min(path.find('/', from), path.size());
            const std::string name = path.substr(from, slash - from);
            engine::Object* next = nullptr;
            for (engine::Object* child : object->children()) {
                if (child->alive() && child->name() == name) {
                    next = child;
                    break;
                }
            }
            object = next;
            from = slash + 1;
        }
        if (object) return Shown(object->GetComponent<engine::Button>());
    }
    return {};
}

// Tells a button that exists but is still outside the screen from one that is absent. Callers wait
// for the first kind, or they would settle for the plain button while the doubling one is still
// sliding in.
bool SimulatedPlayer::Arriving(const std::string& path) {
    const ShownButton shown = FindButton(path);
    return shown.button && !shown.onScreen;
}

// A null, dead or inactive button gives an empty result, so callers can pass on whatever a lookup
// returned. Only the centre decides whether it is on screen, as that is where the tap goes.
SimulatedPlayer::ShownButton SimulatedPlayer::Shown(engine::Button* button) {
    if (!button || !button->alive() || !button->object().activeInHierarchy()) return {};
    const auto* rect = button->object().transformAs<engine::RectTransform>();
    const std::optional<engine::Affine2> toScreen = engine::UiTree::ToScreen(button->object());
    if (!rect || !toScreen) return {};
    ShownButton shown;
    shown.button = button;
    shown.centre = engine::ScreenBounds(*toScreen, rect->rect()).Center();
    shown.onScreen = OnScreen(shown.centre);
    return shown;
}

// Asks the event system what a press at the centre would hit, so a button covered by a panel or a
// bar does not count.
bool SimulatedPlayer::ShownButton::Pressable() const {
    return button && onScreen && button->interactable() && button->enabled() &&
           engine::EventSystem::PressTargetAt(centre) == button;
}

SimulatedPlayer::SimulatedPlayer(const PlayerProfile& profile, uint64_t seed)
    : _profile(profile), _random(seed) {}

double SimulatedPlayer::Draw() {
    // Keeps the top 53 bits, as many as a double holds exactly, and scales them into 0 up to but
    // not including 1. SweepBlocks relies on that open end when it turns a draw into an index.
    return static_cast<double>(_random() >> 11) * 0x1.0p-53;
}

void SimulatedPlayer::StartSession(double now, int64_t awaySeconds) {
    _awaySeconds = awaySeconds;
    // A press not yet confirmed belongs to the session before and must not be counted in this one.
    _pendingOfflineIncome.reset();
    _gesture.reset();
    _workerPanelTunnel = 0;
    _stuckCount = 0;
    _stuckUntil = 0;
    // The first look at the screen takes as long as any other.
    _nextDecision = now + _profile.reactionSeconds * (0.5 + Draw());
    // Between none and one reaction time, so sweeping can begin before the first decision, which
    // comes after 0.5 to 1.5 of them.
    _nextSweep = now + _profile.reactionSeconds * Draw();
}

std::vector<SimulatedPlayer::OfflineIncomeTaken> SimulatedPlayer::TakeOfflineIncome() {
    // Confirms first, so that a press made shortly before the session ended is still handed over.
    // The exchange empties the list, and each income is reported once.
    ConfirmOfflineIncome();
    return std::exchange(_offlineIncome, {});
}

// A press is only a claim until the panel has closed. If the panel is still open the claim is
// dropped and AnswerPanels presses again; if there is no panel manager it stays pending.
void SimulatedPlayer::ConfirmOfflineIncome() {
    if (!_pendingOfflineIncome || !PanelManager::InstanceIfAlive()) return;
    if (!PanelManager::Instance().IsPanelVisible(Panel::OfflineIncome))
        _offlineIncome.push_back(std::move(*_pendingOfflineIncome));
    _pendingOfflineIncome.reset();
}

void SimulatedPlayer::BeforeFrame(SimulatedGame& game) {
    const double now = game.seconds();
    if (_gesture) {
        ContinueGesture(now);
        game.NotifyActivity();
        return;
    }
    if (!Player::InstanceIfAlive() || !Player::Instance().loaded()) return;
    const double sweeps = TunnelsManager::Instance().WasAnyWorkerHired()
                              ? _profile.swipesPerMinute
                              : std::max(_profile.swipesPerMinute, FIRST_COINS_SWEEPS_PER_MINUTE);
    if (sweeps > 0 && now >= _nextSweep) {
        _nextSweep = now + 60 / sweeps * (0.5 + Draw());
        if (!AnyPanelOpen() && SweepBlocks()) {
            ContinueGesture(now);
            game.NotifyActivity();
            return;
        }
    }
    if (now < _nextDecision) return;
    _nextDecision = now + Decide(now);
    if (_gesture) {
        ContinueGesture(now);
        game.NotifyActivity();
    }
}

double SimulatedPlayer::Decide(double now) {
    ConfirmOfflineIncome();
    const double reaction = _profile.reactionSeconds * (0.75 + 0.5 * Draw());
    const std::optional<Purchase> plan = now >= _stuckUntil ? ChoosePurchase() : std::nullopt;
    if (!plan && !SomethingToTap()) return reaction;

    if (const double wait = AnswerPanels(plan, now); wait >= 0) return wait;
    if (Press(LEVEL_UP)) return reaction;
    if (_profile.claimsFreeCrystals && Crystals::Instance().CanClaimFreeCrystals() && Press(GET_CRYSTALS))
        return GLANCE_SECONDS;
    if (_profile.takesPowerUps) {
        if (const engine::Object* offer = PowerUps::Instance().instantiatedPowerUp();
            offer && Press(offer->GetComponentInChildren<engine::Button>()))
            return GLANCE_SECONDS;
    }
    if (_profile.watchesAds && Ads::Instance().IsAdAvailable()) {
        if (Press(DOUBLE_INCOME_AD)) return _profile.adSeconds;
        for (const engine::Ref<Tunnel>& tunnel : TunnelsManager::Instance().tunnels) {
            if (tunnel && tunnel->view->watchAd && Press(tunnel->view->watchAd.Get()))
                return _profile.adSeconds;
        }
    }
    // A skill bought is fired whenever it is ready: the bomb and Midas touch pay at once, super
    // speed for as long as it runs.
    for (const SkillData& skill : Skills::Instance().data().skills) {
        const Skill* button = Skills::Instance().SkillOf(skill.type);
        if (skill.level > 0 && button && button->IsReady() && Press(button->button.Get())) return reaction;
    }
    if (plan) return Carry(*plan, now);
    return reaction;
}

bool SimulatedPlayer::SomethingToTap() const {
    if (AnyPanelOpen() || Experience::Instance().IsLevelUpOffered()) return true;
    if (_profile.claimsFreeCrystals && Crystals::Instance().CanClaimFreeCrystals()) return true;
    if (_profile.takesPowerUps && PowerUps::Instance().instantiatedPowerUp()) return true;
    for (const SkillData& skill : Skills::Instance().data().skills) {
        const Skill* button = Skills::Instance().SkillOf(skill.type);
        if (skill.level > 0 && button && button->IsReady()) return true;
    }
    if (!_profile.watchesAds || !Ads::Instance().IsAdAvailable()) return false;
    // The ad buttons that Decide would press: double income's, and an unlocking tunnel's.
    if (FindButton(DOUBLE_INCOME_AD).Pressable()) return true;
    for (const engine::Ref<Tunnel>& tunnel : TunnelsManager::Instance().tunnels) {
        if (tunnel && tunnel->view->watchAd && Shown(tunnel->view->watchAd.Get()).Pressable()) return true;
    }
    return false;
}

// What an open panel asks of the player; -1 when no panel needs anything.
double SimulatedPlayer::AnswerPanels(const std::optional<Purchase>& plan, double now) {
    const PanelManager& panels = PanelManager::Instance();
    const double reaction = _profile.reactionSeconds;
    const bool ad = _profile.watchesAds && Ads::Instance().IsAdAvailable();
    if (panels.IsPanelVisible(Panel::OfflineIncome)) {
        const OfflineIncome& offline = OfflineIncome::Instance();
        const BigInteger offered = offline.money();
        if (!_profile.takesOfflineIncome) return PressClose(Panel::OfflineIncome) ? reaction : GLANCE_SECONDS;
        // What the press takes counts once the panel has closed: a press that missed is made again.
        if (ad && Arriving(OFFLINE_DOUBLE)) return GLANCE_SECONDS;
        if (ad && Press(OFFLINE_DOUBLE)) {
            _pendingOfflineIncome = OfflineIncomeTaken{offered * 2, _awaySeconds};
            return _profile.adSeconds;
        }
        if (Press(OFFLINE_TAKE)) {
            _pendingOfflineIncome = OfflineIncomeTaken{offered, _awaySeconds};
            return reaction;
        }
        // An offer of nothing has only its close button.
        if (PressClose(Panel::OfflineIncome)) return reaction;
        return GLANCE_SECONDS;
    }
    if (panels.IsPanelVisible(Panel::Block)) {
        // Any tap closes it.
        Tap({static_cast<float>(engine::Screen::width()) / 2,
             static_cast<float>(engine::Screen::height()) / 2});
        return reaction;
    }
    if (panels.IsPanelVisible(Panel::PowerUp)) {
        if (ad && Arriving(POWER_UP_TAKE_MORE)) return GLANCE_SECONDS;
        if (ad && Press(POWER_UP_TAKE_MORE)) return _profile.adSeconds;
        if (Press(POWER_UP_TAKE)) return reaction;
        return GLANCE_SECONDS;
    }
    if (panels.IsPanelVisible(Panel::Level)) {
        if (ad && Arriving(LEVEL_DOUBLE)) return GLANCE_SECONDS;
        if (ad && Press(LEVEL_DOUBLE)) return _profile.adSeconds;
        if (Press(LEVEL_TAKE)) return reaction;
        return GLANCE_SECONDS;
    }
    if (panels.IsPanelVisible(Panel::Crystals)) {
        if (_profile.claimsFreeCrystals && Crystals::Instance().CanClaimFreeCrystals()) {
            if (Press(CLAIM)) return reaction;
            return GLANCE_SECONDS;
        }
        return PressClose(Panel::Crystals) ? reaction : GLANCE_SECONDS;
    }
    // A panel of purchases: the planned row bought once the player has the price, else closed. A
    // row below the list's window (a short screen) is dragged into it.
    const auto buyOrClose = [&](Panel panel, Kind kind, bool inThisPanel, const auto& rowPath) {
        if (plan && plan->kind == kind && inThisPanel &&
            Player::wallet().CanPay(plan->currency, plan->price)) {
            const std::string path = rowPath(plan->which);
            const ShownButton row = FindButton(path);
            if (Press(row)) {
                _stuckCount = 0;
                return reaction;
            }
            if (!GivesUp(path, now)) {
                DragListTowards(row);
                return GLANCE_SECONDS;
            }
        }
        return PressClose(panel) ? reaction : GLANCE_SECONDS;
    };
    if (panels.IsPanelVisible(Panel::Worker)) {
        return buyOrClose(Panel::Worker, Kind::DrillUpgrades, plan && plan->tunnel == _workerPanelTunnel,
                          [](int32_t which) { return WORKER_ROWS[which]; });
    }
    if (panels.IsPanelVisible(Panel::Upgrades))
        return buyOrClose(Panel::Upgrades, Kind::Upgrades, true, UpgradeRowPath);
    if (panels.IsPanelVisible(Panel::Skills))
        return buyOrClose(Panel::Skills, Kind::Skills, true, SkillRowPath);
    if (panels.IsPanelVisible(Panel::Settings))
        return PressClose(Panel::Settings) ? reaction : GLANCE_SECONDS;
    return -1;
}

// The next step towards a purchase: its button, the panel it is in, or the view moved to it.
double SimulatedPlayer::Carry(const Purchase& plan, double now) {
    const double reaction = _profile.reactionSeconds * (0.75 + 0.5 * Draw());
    std::string path;
    switch (plan.kind) {
        case Kind::Drills:
        case Kind::DrillUpgrades:
            // Hiring and upgrading go through the same button. For a drill already hired it opens
            // the worker panel, and the row there is bought on a later look.
            path = TunnelPath(plan.tunnel, "Unlocked/Worker button");
            break;
        case Kind::Tunnels:
            path = TunnelPath(plan.tunnel, plan.currency == CurrencyType::Money ? "Locked/Buy with money"
                                                                                : "Locked/Buy with crystals");
            break;
        case Kind::Upgrades:
            path = UPGRADES_BUTTON;
            break;
        case Kind::Skills:
            path = SKILLS_BUTTON;
            break;
    }
    const ShownButton button = FindButton(path);
    if (Press(button)) {
        _stuckCount = 0;
        if (plan.kind == Kind::DrillUpgrades) {
            // Remembered so that AnswerPanels can tell whose panel is open.
            _workerPanelTunnel = plan.tunnel;
            return GLANCE_SECONDS;
        }
        return plan.kind == Kind::Upgrades || plan.kind == Kind::Skills ? GLANCE_SECONDS : reaction;
    }
    // A button off the screen, or under the top bar or the bottom buttons at its edges, comes into
    // view as the view moves towards it.
    const bool hidden = !button.button || !button.onScreen ||
                        engine::EventSystem::PressTargetAt(button.centre) != button.button;
    // Upgrades and skills carry tunnel 0 and are not scrolled to, as their buttons do not belong
    // to the mine's view. When the tunnel is already in the middle, the scroll reports false and
    // the miss is counted as stuck.
    if (hidden && plan.tunnel > 0 && ScrollTowards(plan.tunnel)) return GLANCE_SECONDS;
    // The button takes no tap (covered, or not yet enabled): look again a few times.
    GivesUp(path + " " + plan.price.ToString(), now);
    return GLANCE_SECONDS;
}

// Counts misses in a row on the same key; another key starts again at 1. The first seven calls
// return false. The eighth returns true and, at 100 s, holds back purchases until 160 s.
bool SimulatedPlayer::GivesUp(const std::string& key, double now) {
    _stuckCount = key == _stuckOn ? _stuckCount + 1 : 1;
    _stuckOn = key;
    if (_stuckCount < STUCK_AFTER) return false;
    _stuckCount = 0;
    _stuckUntil = now + STUCK_SECONDS;
    return true;
}

// Climbs from the row to the nearest scroll view around it and starts one drag. False means that
// there is no row or no list, or that the row already stands inside the window.
bool SimulatedPlayer::DragListTowards(const ShownButton& row) {
    if (!row.button) return false;
    for (engine::Object* object = row.button->object().parent(); object; object = object->parent()) {
        const auto* list = object->GetComponent<engine::ScrollView>();
        if (!list) continue;
        engine::Object& window = list->viewport ? *list->viewport : *object;
        const auto* rect = window.transformAs<engine::RectTransform>();
        const std::optional<engine::Affine2> toScreen = engine::UiTree::ToScreen(window);
        if (!rect || !toScreen) return false;
        const engine::Rect bounds = engine::ScreenBounds(*toScreen, rect->rect());
        if (row.centre.y >= bounds.y && row.centre.y < bounds.y + bounds.height) return false;
        // Near the list's left edge, clear of the rows' buttons; the finger rests before it lifts,
        // so the list does not glide on past the row.
        const float x = bounds.x + bounds.width * 0.05f;
        // The finger starts on the row's side of the middle and moves away from it. With a window
        // from y = 100 to 500 and a row beyond 500, the drag goes from 400 to 200 and shifts the
        // list by half a window.
        const float reach = bounds.height / 4 * (row.centre.y > bounds.y ? 1.0f : -1.0f);
        const Vector2 from{x, bounds.y + bounds.height / 2 + reach};
        const Vector2 to{x, bounds.y + bounds.height / 2 - reach};
        // The end point is given twice to make two legs of equal time: 0.3 s of movement, then 0.3
        // s of rest.
        Swipe({from, to, to}, DRAG_SECONDS);
        return true;
    }
    return false;
}

std::optional<SimulatedPlayer::Purchase> SimulatedPlayer::ChoosePurchase() const {
    // The price of the first purchase of the order that the player is saving for, per currency.
    std::optional<BigInteger> savingFor[2];
    for (Kind kind : _profile.buyOrder) {
        const std::vector<Purchase> candidates = Candidates(kind);
        for (CurrencyType currency : {CurrencyType::Money, CurrencyType::Crystals}) {
            const Purchase* cheapest = nullptr;
            for (const Purchase& candidate : candidates) {
                if (candidate.currency == currency && (!cheapest || candidate.price < cheapest->price))
                    cheapest = &candidate;
            }
            if (!cheapest) continue;
            std::optional<BigInteger>& saving = savingFor[static_cast<int>(currency)];
            const bool affordable = Player::wallet().CanPay(currency, cheapest->price);
            const bool withinSideSpending =
                !saving || BigInteger::Multiply(*saving, _profile.sideSpending) >= cheapest->price;
            if (affordable && withinSideSpending) return *cheapest;
            if (!saving) saving = cheapest->price;
        }
    }
    return std::nullopt;
}

// Lists what could be bought of one kind, whether or not there is money for it: ChoosePurchase
// needs the prices out of reach to know what to save for.
std::vector<SimulatedPlayer::Purchase> SimulatedPlayer::Candidates(Kind kind) const {
    std::vector<Purchase> result;
    const std::vector<TunnelData>& tunnels = Player::tunnelsData().tunnels;
    switch (kind) {
        case Kind::Drills:
            for (const TunnelData& tunnel : tunnels) {
                if (tunnel.state == TunnelState::Unlocked && !tunnel.WasWorkerHired())
                    result.push_back({kind, CurrencyType::Money,
                                      WorkerStatistics::GetWorkerPrice(tunnel.number), tunnel.number, 0});
            }
            break;
        case Kind::DrillUpgrades:
            for (const TunnelData& tunnel : tunnels) {
                if (tunnel.state != TunnelState::Unlocked || !tunnel.WasWorkerHired()) continue;
                const int32_t levels[2] = {tunnel.worker->speedLevel, tunnel.worker->powerLevel};
                for (int which = 0; which < 2; ++which) {
                    // A finished upgrade is left out, or it could stay the cheapest candidate and
                    // block the others.
                    if (WorkerStatistics::IsUpgradeAtMaxLevel(levels[which])) continue;
                    const auto type = which == 0 ? WorkerUpgradeType::Speed : WorkerUpgradeType::Power;
                    result.push_back({kind, CurrencyType::Money,
                                      WorkerStatistics::GetUpgradePrice(type, levels[which], tunnel.number),
                                      tunnel.number, which});
                }
            }
            break;
        case Kind::Tunnels:
            // Only the last tunnel of the list is considered, and only once the player has the
            // level for it. It can appear twice, once per currency, and each price is weighed
            // against its own wallet.
            if (!tunnels.empty() && tunnels.back().state == TunnelState::LockedOrTooLowLevel &&
                Player::HasEnoughLevel(tunnels.back().levelRequired)) {
                const TunnelData& next = tunnels.back();
                result.push_back({kind, CurrencyType::Money, next.moneyPrice, next.number, 0});
                if (_profile.buysTunnelsWithCrystals)
                    result.push_back({kind, CurrencyType::Crystals, next.crystalsPrice, next.number, 0});
            }
            break;
        case Kind::Upgrades:
            for (const UpgradeData& upgrade : Upgrades::Instance().data().upgrades) {
                if (UpgradesRules::IsAtMaxLevel(upgrade)) continue;
                result.push_back({kind, UpgradesRules::GetPriceType(upgrade.type),
                                  UpgradesRules::GetPriceForBuyingLevel(upgrade), 0,
                                  static_cast<int32_t>(upgrade.type)});
            }
            break;
        case Kind::Skills:
            for (const SkillData& skill : Skills::Instance().data().skills) {
                // The price comes from the skill's component, so a skill without one is left out.
                if (const Skill* component = Skills::Instance().SkillOf(skill.type))
                    result.push_back({kind, CurrencyType::Crystals, component->GetPriceForBuyingLevel(), 0,
                                      static_cast<int32_t>(skill.type)});
            }
            break;
    }
    return result;
}

bool SimulatedPlayer::Press(const std::string& path) {
    return Press(FindButton(path));
}

bool SimulatedPlayer::Press(engine::Button* button) {
    return Press(Shown(button));
}

// True means that a tap has begun, not that the game has acted on it: the release follows in a
// later frame. Callers therefore check the outcome at the next look.
bool SimulatedPlayer::Press(const ShownButton& button) {
    if (!button.Pressable()) return false;
    Tap(button.centre);
    return true;
}

bool SimulatedPlayer::PressClose(Panel panel) {
    const PanelManager& panels = PanelManager::Instance();
    return panels.IsPanelVisible(panel) && Press(&panels.GetCloseButton(panel));
}

// Moves by pressing the game's own arrows, one press per look. With tunnel 4 on top and 5 visible
// the middle is 4 + 5 / 2 = 6: tunnel 3 presses up, tunnel 9 presses down, and tunnel 6 gives
// false.
bool SimulatedPlayer::ScrollTowards(int32_t tunnel) {
    const CameraSettings& camera = CameraSettings::Instance();
    const int middle = camera.tunnelOnTop + camera.tunnelsVisibleOnScreen() / 2;
    if (tunnel < middle) return Press(MOVE_UP);
    if (tunnel > middle) return Press(MOVE_DOWN);
    return false;
}

// A single point and no duration: pressed ahead of one frame and released ahead of the next, so
// the game sees both in separate frames.
void SimulatedPlayer::Tap(Vector2 screenPoint) {
    _gesture = Gesture{{screenPoint}, -1, 0, false};
}

// Needs at least one point, as the gesture begins at the first and ends at the last.
void SimulatedPlayer::Swipe(std::vector<Vector2> points, double seconds) {
    _gesture = Gesture{std::move(points), -1, seconds, false};
}

void SimulatedPlayer::ContinueGesture(double now) {
    Gesture& gesture = *_gesture;
    // The time starts with the press itself, not when the gesture was set up.
    if (!gesture.pressed) {
        gesture.pressed = true;
        gesture.start = now;
        engine::Input::PressPointer(engine::Input::MOUSE, gesture.points.front());
        return;
    }
    // A zero length goes straight to the end, which also avoids dividing by it.
    const double t =
        gesture.seconds > 0 ? std::clamp((now - gesture.start) / gesture.seconds, 0.0, 1.0) : 1.0;
    // The point reached along the polyline, each leg taking an equal share of the time.
    const size_t legs = gesture.points.size() - 1;
    Vector2 at = gesture.points.back();
    if (legs > 0 && t < 1) {
        // For three points over 0.6 s, at 0.15 s t is 0.25 and `along` is 0.5, so the finger is
        // halfway between the first two points.
        const double along = t * static_cast<double>(legs);
        const size_t leg = std::min(legs - 1, static_cast<size_t>(along));
        const float part = static_cast<float>(along - static_cast<double>(leg));
        at = gesture.points[leg] + (gesture.points[leg + 1] - gesture.points[leg]) * part;
    }
    if (t >= 1) {
        engine::Input::ReleasePointer(engine::Input::MOUSE, at);
        // Ends the life of what `gesture` refers to, so nothing may use it after this.
        _gesture.reset();
        return;
    }
    engine::Input::MovePointer(engine::Input::MOUSE, at);
}

// Sets up a swipe and returns true, or returns false when there is no camera or no suitable
// tunnel, which leaves the frame free for a decision.
bool SimulatedPlayer::SweepBlocks() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    // The tunnels whose blocks are on screen, and the super blocks among them.
    std::vector<const Tunnel*> tunnels;
    const Block* super = nullptr;
    for (const engine::Ref<Tunnel>& tunnel : TunnelsManager::Instance().tunnels) {
        if (!tunnel || !tunnel->WasUnlocked() || tunnel->blocks.empty()) continue;
        bool shown = true;
        for (const engine::Ref<Block>& block : tunnel->blocks) {
            // One block off the screen, or missing, rules out the whole tunnel. The loop over
            // super blocks below can therefore use the blocks without a null check.
            if (!block || !OnScreen(camera->WorldToScreenPoint(block->object().transform().position())))
                shown = false;
        }
        if (!shown) continue;
        tunnels.push_back(tunnel.Get());
        for (const engine::Ref<Block>& block : tunnel->blocks) {
            // With several super blocks in view, the last one found is chased.
            if (block->isSuper && !block->WasDestroyed()) super = block.Get();
        }
    }
    if (tunnels.empty()) return false;
    if (_profile.chasesSuperBlocks && super && super->boxCollider2D) {
        const engine::Rect bounds = super->boxCollider2D->WorldBounds();
        const float y = bounds.y + bounds.height / 2;
        // The finger turns a tenth of the width outside the block on either side, so each pass
        // crosses it completely.
        const float margin = bounds.width * 0.1f;
        const Vector2 left = camera->WorldToScreenPoint({bounds.x - margin, y, 0});
        const Vector2 right = camera->WorldToScreenPoint({bounds.x + bounds.width + margin, y, 0});
        const double portion =
            Upgrades::Instance().GetCurrentValue(UpgradeType::PlayersPowerOfDestroyingBlocks);
        const double remaining = super->unitsOfWorkRequired() - super->unitsOfWork();
        // With 10 units of work left and 3 per pass, the ceiling gives 4 passes, or 0.6 s. The
        // clamp makes at least one pass and stops at 24.
        const int passes = std::clamp(static_cast<int>(std::ceil(remaining / portion)), 1, MAX_PASSES);
        std::vector<Vector2> points{left};
        // The turning points alternate, so four passes run left, right, left, right, left: one
        // point more than there are passes.
        for (int pass = 0; pass < passes; ++pass) points.push_back(pass % 2 == 0 ? right : left);
        Swipe(std::move(points), PASS_SECONDS * passes);
        return true;
    }
    const Tunnel& tunnel = *tunnels[static_cast<size_t>(Draw() * static_cast<double>(tunnels.size()))];
    const engine::Vector3 first = tunnel.blocks.front()->object().transform().position();
    const engine::Vector3 last = tunnel.blocks.back()->object().transform().position();
    // The spacing between neighbouring blocks, which needs at least two of them. Eight blocks from
    // x = 0 to 7 give a step of 1, and the swipe runs from -1 to 8, beginning and ending beside
    // the row.
    const float step = (last.x - first.x) / static_cast<float>(tunnel.blocks.size() - 1);
    Swipe({camera->WorldToScreenPoint({first.x - step, first.y, 0}),
           camera->WorldToScreenPoint({last.x + step, last.y, 0})},
          SWEEP_SECONDS);
    return true;
}

}  // namespace game
