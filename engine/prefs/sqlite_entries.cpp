#include "engine/prefs/sqlite_entries.h"

#include <sqlite3.h>

namespace engine {

bool ReadSqliteEntries(sqlite3* db, std::vector<std::pair<std::string, std::string>>& entries) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM entries", -1, &statement, nullptr) != SQLITE_OK)
        return false;
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        auto column = [&](int i) {
            const unsigned char* text = sqlite3_column_text(statement, i);
            return std::string(text ? reinterpret_cast<const char*>(text) : "",
                               static_cast<size_t>(sqlite3_column_bytes(statement, i)));
        };
        entries.emplace_back(column(0), column(1));
    }
    sqlite3_finalize(statement);
    return step == SQLITE_DONE;
}

}  // namespace engine
