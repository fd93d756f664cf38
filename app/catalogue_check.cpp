// catalogue_check TEMPLATE.pot CATALOGUE.po…: lists what keeps each catalogue from matching the
// template and exits with 1 when anything does, for translators and for `make test`.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/locale/catalogue_check.h"

namespace {

bool Read(const char* path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    if (!in || !(out << in.rdbuf())) return false;
    text = out.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: catalogue_check TEMPLATE.pot CATALOGUE.po...\n";
        return 2;
    }
    std::string pot;
    if (!Read(argv[1], pot)) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 2;
    }
    int faulty = 0;
    for (int i = 2; i < argc; ++i) {
        std::string po;
        if (!Read(argv[i], po)) {
            std::cerr << argv[i] << ": cannot be read\n";
            ++faulty;
            continue;
        }
        const auto faults = engine::CatalogueCheck::Compare(pot, po);
        for (const std::string& fault : faults) std::cerr << argv[i] << ": " << fault << "\n";
        faulty += faults.empty() ? 0 : 1;
    }
    return faulty == 0 ? 0 : 1;
}
