#pragma once

#include <array>
#include <cstring>
#include <functional>

#include "engine/core/ref.h"

namespace game {

// A listener of a fact with arguments Args: a target object and one of its operations, or a free
// function heard while an owner object lives. Two listeners are equal when both parts are, so a
// freshly built one removes its twin.
template <class... Args>
class EventListener {
public:
    template <class T>
    static EventListener Of(T* target, void (T::*operation)(Args...)) {
        EventListener listener;
        listener._target = target;
        listener._token = target->Token();
        listener.Keep(operation);
        listener._call = [target, operation](Args... args) { (target->*operation)(args...); };
        return listener;
    }
    static EventListener Of(void (*function)(Args...), const engine::LifeToken& owner) {
        EventListener listener;
        listener._token = owner;
        listener.Keep(function);
        listener._call = function;
        return listener;
    }

    bool operator==(const EventListener& other) const {
        return _target == other._target && _operation == other._operation;
    }
    // False once the target was destroyed: such a listener is never called again.
    bool alive() const { return _token && _token->alive; }
    void operator()(Args... args) const { _call(args...); }

private:
    using OperationKey = std::array<unsigned char, 2 * sizeof(void*)>;
    template <class Operation>
    void Keep(Operation operation) {
        static_assert(sizeof(operation) <= sizeof(OperationKey), "operation pointer too large");
        std::memcpy(_operation.data(), &operation, sizeof(operation));
    }

    const void* _target = nullptr;
    engine::LifeToken _token;
    OperationKey _operation{};
    std::function<void(Args...)> _call;
};

using Listener = EventListener<>;

}  // namespace game
