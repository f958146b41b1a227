#pragma once
// The backend's schema, as numbered steps applied in order and recorded in kova_schema. The
// same statements run on SQLite and PostgreSQL.
#include "SqlDatabase.h"

namespace kova {

// Brings the database to the newest schema; a fresh file or database gets every step.
// Returns the version reached. Throws SqlError.
int migrate(SqlDatabase& db);

}  // namespace kova
