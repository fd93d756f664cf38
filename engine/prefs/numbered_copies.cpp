#include "engine/prefs/numbered_copies.h"

#include <algorithm>
#include <regex>
#include <system_error>
#include <utility>

#include "engine/core/clock.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

const std::regex MIDDLE("([0-9]{4})([0-9]{2})([0-9]{2})T([0-9]{2})([0-9]{2})([0-9]{2})Z(?:-([0-9]{1,15}))?");

}  // namespace

NumberedCopies::NumberedCopies(fs::path folder, std::string prefix, std::string suffix)
    : _folder(std::move(folder)), _prefix(std::move(prefix)), _suffix(std::move(suffix)) {}

std::vector<NumberedCopies::Found> NumberedCopies::List() const {
    std::vector<Found> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(_folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= _prefix.size() + _suffix.size() || !name.starts_with(_prefix) ||
            !name.ends_with(_suffix)) {
            continue;
        }
        const std::string middle = name.substr(_prefix.size(), name.size() - _prefix.size() - _suffix.size());
        std::smatch match;
        if (!std::regex_match(middle, match, MIDDLE)) continue;
        found.push_back({entry.path(), middle.substr(0, 16), match[7].matched ? std::stoll(match[7]) : 1});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.number != b.number ? a.number > b.number : a.stamp > b.stamp;
    });
    return found;
}

fs::path NumberedCopies::Next() const {
    const std::vector<Found> found = List();
    const long long number = found.empty() ? 1 : found.front().number + 1;
    return _folder / (_prefix + Clock::UtcStamp() + "-" + std::to_string(number) + _suffix);
}

std::vector<fs::path> NumberedCopies::Newest() const {
    std::vector<fs::path> paths;
    for (Found& copy : List()) paths.push_back(std::move(copy.path));
    return paths;
}

void NumberedCopies::Prune(size_t kept) const {
    const std::vector<fs::path> copies = Newest();
    std::error_code ec;
    for (size_t i = kept; i < copies.size(); ++i) {
        for (const char* companion : {"", "-wal", "-shm", "-journal"})
            fs::remove(copies[i].string() + companion, ec);
    }
}

std::string NumberedCopies::TimeOf(const fs::path& copy) const {
    const std::string name = copy.filename().string();
    if (name.size() <= _prefix.size() + _suffix.size()) return name;
    const std::string middle = name.substr(_prefix.size(), name.size() - _prefix.size() - _suffix.size());
    std::smatch match;
    if (!std::regex_match(middle, match, MIDDLE)) return name;
    static constexpr const char* MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int month = std::stoi(match[2]);
    if (month < 1 || month > 12) return name;
    return std::to_string(std::stoi(match[3])) + " " + MONTHS[month - 1] + " " + match[1].str() + ", " +
           match[4].str() + ":" + match[5].str() + " UTC";
}

}  // namespace engine
