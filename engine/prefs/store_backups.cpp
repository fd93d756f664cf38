/*
 * Makes, lists and labels dated copies of the preferences database. Take picks a free name from
 * the UTC stamp, lets Copy check the store and write the copy, then deletes what lies past the
 * first KEPT entries of Newest. The folder itself is the only record of the copies and is read
 * afresh on each call. Newest and TimeOf recognise a copy by NAME_PATTERN, so the names Take
 * builds must keep matching it.
 */
#include "engine/prefs/store_backups.h"

#include <sqlite3.h>

#include <algorithm>
#include <regex>

#include "engine/core/clock.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Twelve characters, which with the 16 of the stamp make the 28 that Newest compares.
constexpr const char* PREFIX = "preferences-";
constexpr const char* SUFFIX = ".sqlite3";
// TimeOf reads the groups by number, so a new group must not shift the first five.
const std::regex NAME_PATTERN(
    "preferences-([0-9]{4})([0-9]{2})([0-9]{2})T([0-9]{2})([0-9]{2})([0-9]{2})Z(-[0-9]+)?\\.sqlite3");

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// Reads the whole store on a connection of its own: SQLite's check, then a copy into `to`.
bool Copy(const fs::path& store, const fs::path& to, std::string& error) {
    sqlite3* db = nullptr;
    // SQLite hands back a handle even when opening fails, except when out of memory, so it is
    // closed here too; closing null does nothing.
    if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return false;
    }
    sqlite3_busy_timeout(db, 2000);
    bool ok = false;
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW) {
        const auto* answer = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        // A sound store answers with the single row "ok"; otherwise the first problem found
        // becomes the error.
        ok = answer && std::string(answer) == "ok";
        if (!ok) error = std::string("the store fails its check: ") + (answer ? answer : "");
    } else {
        error = sqlite3_errmsg(db);
    }
    // Must come before the copy: VACUUM refuses to run while another statement on the connection
    // is still active.
    sqlite3_finalize(check);
    if (ok) {
        sqlite3_stmt* vacuum = nullptr;
        ok = sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &vacuum, nullptr) == SQLITE_OK &&
             sqlite3_bind_text(vacuum, 1, to.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
             sqlite3_step(vacuum) == SQLITE_DONE;
        if (!ok) error = sqlite3_errmsg(db);
        sqlite3_finalize(vacuum);
    }
    sqlite3_close(db);
    return ok;
}

}  // namespace

StoreBackups::StoreBackups(fs::path dataDir) : _folder(std::move(dataDir) / FOLDER) {}

std::optional<fs::path> StoreBackups::Take(const fs::path& store, std::string& error) const {
    std::error_code ec;
    if (!fs::exists(store, ec)) {
        error = "there is no store " + Quoted(store);
        return std::nullopt;
    }
    fs::create_directories(_folder, ec);
    const std::string stamp = Clock::UtcStamp();
    fs::path target = _folder / (PREFIX + stamp + SUFFIX);
    // The stamp counts whole seconds, so a second copy within one gets "-2", a third "-3".
    for (int n = 2; fs::exists(target, ec); ++n)
        target = _folder / (PREFIX + stamp + "-" + std::to_string(n) + SUFFIX);
    if (!Copy(store, target, error)) {
        // A half-written copy would otherwise count as the newest and push a good one out.
        fs::remove(target, ec);
        return std::nullopt;
    }
    const std::vector<fs::path> copies = Newest();
    for (size_t i = KEPT; i < copies.size(); ++i) fs::remove(copies[i], ec);
    return target;
}

std::vector<fs::path> StoreBackups::Newest() const {
    std::vector<fs::path> copies;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(_folder, ec)) {
        if (std::regex_match(entry.path().filename().string(), NAME_PATTERN)) copies.push_back(entry.path());
    }
    // The names sort by time; a second copy within one second has "-2" after the stamp.
    std::sort(copies.begin(), copies.end(), [](const fs::path& a, const fs::path& b) {
        // With equal stamps the longer name wins, so "-10" comes before "-9". Plain text order
        // would also put the copy without a number first, as "." sorts after "-".
        const std::string x = a.filename().string(), y = b.filename().string();
        return x.size() != y.size() && x.compare(0, 28, y, 0, 28) == 0 ? x.size() > y.size() : x > y;
    });
    return copies;
}

std::string StoreBackups::TimeOf(const fs::path& backup) {
    std::smatch match;
    const std::string name = backup.filename().string();
    // A name that does not fit is returned as it is. "preferences-20260105T093000Z-2.sqlite3"
    // gives "5 Jan 2026, 09:30 UTC": the seconds and the number are dropped.
    if (!std::regex_match(name, match, NAME_PATTERN)) return name;
    static constexpr const char* MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int month = std::stoi(match[2]);
    if (month < 1 || month > 12) return name;
    return std::to_string(std::stoi(match[3])) + " " + MONTHS[month - 1] + " " + match[1].str() + ", " +
           match[4].str() + ":" + match[5].str() + " UTC";
}

}  // namespace engine
