#pragma once
// The *.sql files of this folder and the reference lists of data/, built into
// the library (see embed_sql.cmake).

namespace EmbeddedSql {
struct Entry {
    const char* name;  // an .sql file's name without ".sql"; a list as "data/<file name>"
    const char* text;  // UTF-8
};
extern const Entry entries[];  // ends with {nullptr, nullptr}
}
