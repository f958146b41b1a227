/*
 * Runs each transaction on a pooled libpq connection, from BEGIN to COMMIT or ROLLBACK. SQL
 * arrives with ? placeholders, is prepared on its first use per connection and is executed by name
 * afterwards; parameters and results travel as text. A failed statement surfaces as SqlError once
 * its result is freed. The work callback borrows its connection and must not keep it past its
 * return, because another transaction may hold it by then.
 */
#include "PostgresDatabase.h"

#include <libpq-fe.h>

#include <fmt/format.h>

#include <iterator>
#include <map>

namespace kova {

namespace {

// "?" placeholders become "$1", "$2", …; the statements hold no "?" inside literals.
std::string numbered(const std::string& sql) {
    // For example, "a = ? AND b = ?" becomes "a = $1 AND b = $2"; n grows before it is written
    // because PostgreSQL counts parameters from 1.
    std::string out;
    int n = 0;
    for (char c : sql) {
        if (c == '?')
            fmt::format_to(std::back_inserter(out), "${}", ++n);
        else
            out += c;
    }
    return out;
}

}  // namespace

class PostgresDatabase::Connection final : public SqlConnection {
  public:
    explicit Connection(const std::string& url) : conn_(PQconnectdb(url.c_str())) {
        if (PQstatus(conn_) != CONNECTION_OK) {
            // The message is copied before PQfinish frees it. The handle must be closed here
            // because the destructor does not run when the constructor throws.
            const std::string message = PQerrorMessage(conn_);
            PQfinish(conn_);
            throw SqlError("cannot connect to PostgreSQL: " + message);
        }
        simple("SET client_min_messages TO WARNING");
    }
    ~Connection() override { PQfinish(conn_); }

    bool healthy() const { return PQstatus(conn_) == CONNECTION_OK; }

    SqlRows query(const std::string& sql, const SqlParams& params) override {
        std::vector<std::string> texts;
        texts.reserve(params.size());
        std::vector<const char*> values;
        for (const SqlValue& v : params) {
            if (std::holds_alternative<std::nullptr_t>(v)) {
                texts.emplace_back();
                values.push_back(nullptr);
                continue;
            }
            texts.push_back(std::holds_alternative<std::int64_t>(v)
                                ? std::to_string(std::get<std::int64_t>(v))
                                : std::get<std::string>(v));
            values.push_back(nullptr);
        }
        // Pointers are taken once texts has stopped growing, since moving a short string would
        // leave its c_str() dangling. Nulls stay nullptr, which libpq sends as SQL NULL rather
        // than as an empty text.
        for (std::size_t i = 0; i < params.size(); ++i)
            if (!std::holds_alternative<std::nullptr_t>(params[i])) values[i] = texts[i].c_str();

        auto [it, fresh] = names_.try_emplace(sql, "");
        if (fresh) {
            // The new entry is already counted, so the first name is s1. Prepared statements
            // survive a rollback, so the map still matches the session after a failed transaction.
            it->second = fmt::format("s{}", names_.size());
            PGresult* prepared = PQprepare(conn_, it->second.c_str(), numbered(sql).c_str(),
                                           static_cast<int>(params.size()), nullptr);
            const bool ok = PQresultStatus(prepared) == PGRES_COMMAND_OK;
            const std::string message = ok ? "" : PQresultErrorMessage(prepared);
            PQclear(prepared);
            if (!ok) {
                // Without the erase, the next call with this SQL would execute a statement the
                // server never prepared.
                names_.erase(it);
                throw SqlError("cannot prepare: " + message);
            }
        }
        PGresult* res = PQexecPrepared(conn_, it->second.c_str(), static_cast<int>(values.size()),
                                       values.data(), nullptr, nullptr, 0);
        const auto status = PQresultStatus(res);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            const std::string message = PQresultErrorMessage(res);
            PQclear(res);
            throw SqlError("statement failed: " + message);
        }
        SqlRows rows;
        const int n = PQntuples(res), columns = PQnfields(res);
        rows.reserve(n);
        for (int r = 0; r < n; ++r) {
            SqlRow row;
            row.columns.reserve(columns);
            for (int c = 0; c < columns; ++c) {
                if (PQgetisnull(res, r, c))
                    row.columns.emplace_back(std::nullopt);
                else
                    row.columns.emplace_back(std::string(PQgetvalue(res, r, c), PQgetlength(res, r, c)));
            }
            rows.push_back(std::move(row));
        }
        PQclear(res);
        return rows;
    }

    // The lock lasts until the transaction ends, so there is no unlock. hashtext gives 32 bits:
    // two keys that collide merely wait for each other.
    void lockKey(const std::string& key) override {
        exec("SELECT pg_advisory_xact_lock(hashtext(?))", {key});
    }

    // Statements that must not be prepared (transaction control).
    void simple(const char* sql) {
        PGresult* res = PQexec(conn_, sql);
        const bool ok = PQresultStatus(res) == PGRES_COMMAND_OK;
        const std::string message = ok ? "" : PQresultErrorMessage(res);
        PQclear(res);
        if (!ok) throw SqlError(std::string(sql) + " failed: " + message);
    }

  private:
    PGconn* conn_;
    // Keyed by the SQL as the caller wrote it. Prepared statements belong to one session, so each
    // connection needs its own map.
    std::map<std::string, std::string> names_;
};

PostgresDatabase::PostgresDatabase(const std::string& url, std::size_t poolSize)
    : pool_(std::make_unique<ConnectionPool<Connection>>(
          poolSize, [url] { return std::make_unique<Connection>(url); })) {
    // The first connection proves the address now; the rest open as they are needed.
    pool_->give(pool_->take());
}

// Defined here because destroying the pool needs the complete Connection type, which the header
// only declares.
PostgresDatabase::~PostgresDatabase() = default;

void PostgresDatabase::transaction(const std::function<void(SqlConnection&)>& work) {
    auto c = pool_->take();
    while (!c->healthy()) {
        // The session broke since its last use: a new one, or the error of opening it.
        c.reset();
        pool_->forget();
        c = pool_->take();
    }
    try {
        c->simple("BEGIN");
        work(*c);
        c->simple("COMMIT");
    } catch (...) {
        try {
            c->simple("ROLLBACK");
        } catch (const SqlError&) {
            // A broken connection: it is replaced on its next use.
        }
        // The connection goes back before the rethrow, so a failing callback does not drain the
        // pool.
        pool_->give(std::move(c));
        throw;
    }
    pool_->give(std::move(c));
}

}  // namespace kova
