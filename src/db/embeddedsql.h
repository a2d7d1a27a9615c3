#pragma once
// The *.sql files of this folder, built into the library (see embed_sql.cmake).

namespace EmbeddedSql {
struct Entry {
    const char* name;  // file name without ".sql"
    const char* text;
};
extern const Entry entries[];  // ends with {nullptr, nullptr}
}
