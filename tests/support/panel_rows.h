#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "game/ui/layout_element_ui.h"

namespace game::testing {

// The rows of the upgrades and skills lists that are shown, in list order.
inline std::vector<LayoutElementUI*> ShownRows() {
    std::vector<LayoutElementUI*> rows;
    for (LayoutElementUI* row : engine::Runtime::FindObjectsOfType<LayoutElementUI>()) {
        if (row->object().activeInHierarchy()) rows.push_back(row);
    }
    return rows;
}

// The shown row called `name`; throws when none is.
inline LayoutElementUI& ShownRow(const std::string& name) {
    for (LayoutElementUI* row : ShownRows()) {
        if (row->object().name() == name) return *row;
    }
    throw std::logic_error("no row " + name);
}

}  // namespace game::testing
