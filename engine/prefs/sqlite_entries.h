#pragma once

#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace engine {

// The key and value of every row of a store's `entries` table. False when the table cannot be read
// (sqlite3_errcode tells why: SQLITE_ERROR for a file without the table); `entries` then holds
// the rows read before the failure.
bool ReadSqliteEntries(sqlite3* db, std::vector<std::pair<std::string, std::string>>& entries);

}  // namespace engine
