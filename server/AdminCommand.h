#pragma once
// kova-server admin: edits the configuration rows in the database a server runs on, and looks
// after players and boards (PlayerAdmin.h).
#include <string>

#include "ConfigManager.h"
#include "ServerOptions.h"

namespace kova {

// Runs the command, reports on stdout/stderr; returns the exit code (0 done, 1 failed,
// 2 bad arguments).
int runAdmin(const ServerOptions& options, SqlDatabase& db, ConfigManager& config, q3d::DateTime now);

}  // namespace kova
