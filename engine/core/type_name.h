#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The unqualified name of a type ("Ads" for game::Ads), for object names and messages.
std::string UnqualifiedTypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return UnqualifiedTypeName(typeid(T));
}

}  // namespace engine
