// catalogue_check TEMPLATE.pot CATALOGUE.po…: lists what keeps each catalogue from matching the
// template and exits with 1 when anything does, for translators and for `make test`.
#include <iostream>
#include <string>

#include "engine/locale/catalogue.h"
#include "engine/locale/catalogue_check.h"
#include "engine/util/bounded_read.h"

namespace {

bool Read(const char* path, std::string& text) {
    std::string error;
    auto read = engine::ReadAtMost(path, engine::Catalogue::MAX_FILE_SIZE, error);
    if (!read) {
        std::cerr << error << "\n";
        return false;
    }
    text = std::move(*read);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: catalogue_check TEMPLATE.pot CATALOGUE.po...\n";
        return 2;
    }
    std::string pot;
    if (!Read(argv[1], pot)) return 2;
    int faulty = 0;
    for (int i = 2; i < argc; ++i) {
        std::string po;
        if (!Read(argv[i], po)) {
            ++faulty;
            continue;
        }
        const auto faults = engine::CatalogueCheck::Compare(pot, po);
        for (const std::string& fault : faults) std::cerr << argv[i] << ": " << fault << "\n";
        faulty += faults.empty() ? 0 : 1;
    }
    return faulty == 0 ? 0 : 1;
}
