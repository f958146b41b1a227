/*
 * Turns the argument list into a ServerOptions, or into a sentence saying why it cannot be used.
 * The leading words choose the mode (identity, admin or plain serving) and set where the flags
 * begin; one loop then reads flags in pairs with their values, and the mode decides which are
 * accepted. Options not given keep the defaults of the struct. Nothing is opened or looked up
 * here: file names, player ids and database targets are passed on as text.
 */
#include "ServerOptions.h"

#include "platform/json.h"

namespace kova {

const char* ServerOptions::usage() {
    // A raw string, so quotes and line breaks stand as typed; a closing parenthesis directly
    // followed by a double quote would end it early.
    return R"(usage: kova-server [options]
       kova-server admin set-feature CODE [--title T] [--status N] [--tag1 V] … [--tag5 V]
                                         [--actDt "yyyy-MM-dd HH:mm:ss"] [--minVersion N] [--os OS] [--db …]
       kova-server admin import FILE.json [--db …]
       kova-server admin player show|export|delete|ban|unban USERID [--db …]
       kova-server admin board reset weekly|monthly [--period W2026-12-21|M2026-12] [--db …]
       kova-server admin seed-players N [--db …]
       kova-server admin rank-bench [--lookups N] [--db …]
       kova-server identity --settings FILE [--data DIR] [--host ADDR] [--port N]

The reference backend of Quillo 3D: the profile, configuration, leaderboard and analytics
managers and the IP-location stand-in, over HTTP.

options:
  --host ADDR        address to listen on (default 127.0.0.1)
  --port N           port to listen on; 0 takes any free port (default 8080)
  --db TARGET        FILE.sqlite (default kova.sqlite, created on first start) or
                     postgresql://user@host:port/dbname
  --settings FILE    JSON settings: socialLogin.inspectUrl, the location table, threads
  --help             this text

The first line on stdout is "listening on ADDRESS:PORT" once requests are accepted; one line
per request goes to stderr.

admin set-feature  creates or changes the configuration row CODE; unnamed fields keep their
                   stored values. A running game sees it at its next configuration refresh.
admin player       shows what is stored about a player, exports all of it (JSON, for a data
                   request), deletes the player as their own removal does (their id and logins
                   stay closed), bans them (saves refused, off the boards) or lifts a ban.
admin board reset  empties this week's or month's board (or the period named).
admin seed-players adds N players on every board (for the rank benchmark).
admin rank-bench   times own-rank look-ups of random players through the request path and
                   prints {"players":N,"p50_ms":…,"p99_ms":…}.
identity           runs the simulated identity provider instead: the game's social login
                   asks it for tokens (POST /login), the server asks it what a token proves
                   (GET /debug_token, with the app's own "id|secret"); the game's Sign in with
                   Apple asks it for identity tokens (POST /apple/auth), the server checks them
                   against its key set (GET /apple/keys). It alone holds the signing keys: the
                   social login's made afresh at start, the identity tokens' RSA key pair made
                   at first start in --data DIR (default kova-identity), owner-only. Its
                   --settings FILE: {"app": {"id": "quillo", "secret": "…"}, "issuer": "…"}.
admin import       stores every row of FILE.json: a JSON array of feature rows (tags may be
                   any JSON value), as the configuration manager sends them.
)";
}

std::variant<ServerOptions, std::string> ServerOptions::parse(const std::vector<std::string>& args) {
    ServerOptions o;
    std::size_t i = 0;
    if (!args.empty() && args[0] == "identity") {
        o.identity = true;
        i = 1;
    } else if (args.size() >= 2 && args[0] == "admin" && args[1] == "rank-bench") {
        o.admin = {args[1]};
        i = 2;
    } else if (!args.empty() && args[0] == "admin") {
        if (args.size() < 3) return std::string("admin needs a command: set-feature CODE or import FILE");
        // admin[0] is the sub-command and admin[1] the word after it, such as a feature code, a
        // file or an action; player and board append a third. Flags start at i, just past these
        // words.
        o.admin = {args[1], args[2]};
        i = 3;
        if (o.admin[0] == "player") {
            static const char* const actions[] = {"show", "export", "delete", "ban", "unban"};
            bool known = false;
            for (const char* a : actions) known = known || o.admin[1] == a;
            // The size is checked here because args[3], the user id, is read next; "admin player
            // show" alone stops with the message.
            if (!known || args.size() < 4)
                return std::string("admin player needs show|export|delete|ban|unban USERID");
            o.admin.push_back(args[3]);
            i = 4;
        } else if (o.admin[0] == "board") {
            if (o.admin[1] != "reset" || args.size() < 4)
                return std::string("admin board needs reset weekly|monthly");
            o.admin.push_back(args[3]);
            i = 4;
        } else if (o.admin[0] != "set-feature" && o.admin[0] != "import" && o.admin[0] != "seed-players") {
            return "unknown admin command \"" + o.admin[0] + "\"";
        }
    }
    static const char* const adminFlags[] = {"--title",      "--status", "--tag1", "--tag2",
                                             "--tag3",       "--tag4",   "--tag5", "--actDt",
                                             "--minVersion", "--os",     "--isDel"};
    // A flag with a value uses up two arguments, one through the loop's own step and one where v
    // is read.
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Handled before the check for a value, since help takes none. Parsing goes on afterwards,
        // so a bad option later in the line still returns its error instead of the options.
        if (a == "--help" || a == "-h") {
            o.help = true;
            continue;
        }
        // Reached when the last argument has nothing after it: a final "--port" gives "--port
        // needs a value", a final stray word is reported as unexpected.
        if (i + 1 >= args.size())
            return a.starts_with("--") ? a + " needs a value" : "unexpected \"" + a + "\"";
        // The next argument is the value whatever it looks like, so a title may itself begin with
        // dashes.
        const std::string& v = args[++i];
        // Stands ahead of the admin branch, which would otherwise refuse it, because serving and
        // admin commands share this flag. In identity mode it falls through to the unknown option
        // error.
        if (a == "--db" && !o.identity) {
            o.db = v;
        } else if (!o.admin.empty()) {
            bool featureFlag = false;
            for (const char* f : adminFlags) featureFlag = featureFlag || a == f;
            // Only set-feature takes the listed flags and only board takes --period. With import,
            // player or seed-players, any flag reaching this test is refused, --host and --port
            // included.
            const bool allowed =
                o.admin[0] == "set-feature" ? featureFlag : o.admin[0] == "board" && a == "--period";
            if (!allowed) return "unknown option " + a;
            // Stored under its full name, dashes included; when a flag is repeated the last value
            // wins.
            o.adminFlags[a] = v;
        } else if (a == "--host") {
            o.host = v;
        } else if (a == "--port") {
            const auto port = q3d::tryParseInt32(v);
            // Both ends are allowed: 0 and 65535 pass, while 65536, a negative number or text that
            // does not parse is refused.
            if (!port || *port < 0 || *port > 65535) return "--port must be 0 to 65535";
            o.port = *port;
        } else if (a == "--settings") {
            o.settingsFile = v;
        } else if (a == "--data" && o.identity) {
            o.identityData = v;
        } else {
            return "unknown option " + a;
        }
    }
    return o;
}

}  // namespace kova
