#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

#include "engine/core/runtime.h"
#include "game/foundation/event_listener.h"

namespace game {

// When a subscriber hears a fact, so that one change reaches the game, the store, the screen and
// the analytics report in that order whoever subscribed first: the game's own reactions (buttons,
// the tutorial, the mine), then the save, then what the screen shows, then the report.
enum class ListenerStage : uint8_t { React, Store, Show, Report };

// A typed fact that one owner tells its subscribers (the wallet's changes, the banner-loaded
// height of Ads...). Subscribers hear it by stage and, within a stage, in the order they
// subscribed, once per subscription. One whose owner was destroyed is no longer told; one
// subscribed while the fact is being told hears it from the next time, and one unsubscribed then
// is not told any more.
template <class... Args>
class Notification {
public:
    // `where` names the listeners in the log when one of them fails.
    Notification() = default;
    explicit Notification(const char* where) : _where(where) {}
    // Subscribers belong to the owner: a copy starts with none.
    Notification(const Notification& other) : _where(other._where) {}
    Notification& operator=(const Notification&) = delete;

    void Subscribe(const EventListener<Args...>& listener, ListenerStage stage = ListenerStage::React) {
        if (_raising > 0) {
            _pending.push_back({listener, stage});
            return;
        }
        Insert({listener, stage});
    }

    // Removes the first live subscription equal to `listener`; none, nothing happens.
    void Unsubscribe(const EventListener<Args...>& listener) {
        for (Entry& entry : _entries) {
            // A dead twin may share the address of the live target that asks to be removed.
            if (!entry.removed && entry.listener.alive() && entry.listener == listener) {
                entry.removed = true;
                _dirty = true;
                if (_raising == 0) Compact();
                return;
            }
        }
        auto it = std::find_if(_pending.begin(), _pending.end(),
                               [&](const Entry& entry) { return entry.listener == listener; });
        if (it != _pending.end()) _pending.erase(it);
    }

    void Invoke(Args... args) {
        ++_raising;
        // Nothing is added to the list while it is walked: new subscribers wait in _pending.
        const size_t count = _entries.size();
        try {
            for (size_t i = 0; i < count; ++i) {
                const Entry& entry = _entries[i];
                if (entry.removed) continue;
                if (!entry.listener.alive()) {
                    _dirty = true;
                    continue;
                }
                // One failing subscriber must not keep the others, or the stages after it, from
                // hearing it.
                try {
                    entry.listener(args...);
                } catch (...) {
                    engine::Runtime::ReportError(_where, std::current_exception());
                }
            }
        } catch (...) {
            EndRaise();
            throw;
        }
        EndRaise();
    }

private:
    struct Entry {
        EventListener<Args...> listener;
        ListenerStage stage;
        bool removed = false;
    };

    // After the last subscription of its stage.
    void Insert(Entry entry) {
        auto at = std::upper_bound(_entries.begin(), _entries.end(), entry.stage,
                                   [](ListenerStage stage, const Entry& e) { return stage < e.stage; });
        _entries.insert(at, std::move(entry));
    }

    void EndRaise() {
        if (--_raising == 0 && (_dirty || !_pending.empty())) Compact();
    }

    // Removed and dead subscribers go, and those that waited join, once no raise is walking the
    // list.
    void Compact() {
        std::erase_if(_entries, [](const Entry& entry) { return entry.removed || !entry.listener.alive(); });
        _dirty = false;
        std::vector<Entry> pending = std::move(_pending);
        _pending.clear();
        for (Entry& entry : pending) Insert(std::move(entry));
    }

    const char* _where = "notification listener";
    std::vector<Entry> _entries;
    std::vector<Entry> _pending;
    int _raising = 0;
    bool _dirty = false;
};

}  // namespace game
