/*
 * Keeps one program-wide table of named factories and builds object trees from it, holding back
 * the activation of components while a factory runs.
 */
#include "engine/resources/resources.h"

#include <map>
#include <stdexcept>

#include "engine/core/runtime.h"

namespace engine {

namespace {
// Created on first use, so factories may be registered from static initialisers in any file,
// whatever their order.
std::map<std::string, Resources::Factory>& Factories() {
    static std::map<std::string, Resources::Factory> factories;
    return factories;
}
}  // namespace

void Resources::Register(const std::string& name, Factory factory) {
    // Registering a name again replaces its factory.
    Factories()[name] = std::move(factory);
}

bool Resources::IsRegistered(const std::string& name) {
    return Factories().count(name) > 0;
}

Object* Resources::Instantiate(const std::string& name, Object* parent) {
    auto it = Factories().find(name);
    if (it == Factories().end()) throw std::logic_error("There is no resource named '" + name + "'.");
    const Factory factory = it->second;  // a factory may register others meanwhile
    Runtime::DeferActivation defer;
    Object* root = factory(parent);
    if (!root) throw std::logic_error("The resource '" + name + "' made no object.");
    return root;
}

void Resources::Clear() {
    Factories().clear();
}

}  // namespace engine
