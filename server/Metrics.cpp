/*
 * Collects counts from the server's threads and renders them as Prometheus text. request() updates
 * two maps under the mutex, and text() holds the same mutex while it walks them. The other figures
 * are atomics, so counting a connection or a database error does not wait for a scrape.
 */
#include "Metrics.h"

#include <fmt/format.h>

namespace kova {

void Metrics::request(const std::string& name, int status, double seconds) {
    const std::lock_guard lock(mutex_);
    ++requests_[{name, status}];
    Latency& l = latency_[name];
    // Buckets are cumulative, as Prometheus expects: 0.003 s raises the bucket for 0.005 and each
    // larger one, while 3 s raises none and shows only in count.
    for (std::size_t i = 0; i < Buckets.size(); ++i)
        if (seconds <= Buckets[i]) ++l.buckets[i];
    ++l.count;
    l.sum += seconds;
}

std::string Metrics::text() const {
    std::string out;
    out += "# HELP kova_requests_total Requests answered, by request name and status.\n";
    out += "# TYPE kova_requests_total counter\n";
    const std::lock_guard lock(mutex_);
    for (const auto& [key, n] : requests_)
        out +=
            fmt::format("kova_requests_total{{request=\"{}\",status=\"{}\"}} {}\n", key.first, key.second, n);
    out += "# HELP kova_request_duration_seconds Time from a request's headers to its answer.\n";
    out += "# TYPE kova_request_duration_seconds histogram\n";
    for (const auto& [name, l] : latency_) {
        for (std::size_t i = 0; i < Buckets.size(); ++i)
            out += fmt::format("kova_request_duration_seconds_bucket{{request=\"{}\",le=\"{}\"}} {}\n", name,
                               Buckets[i], l.buckets[i]);
        // The +Inf bucket must equal the count, so it is written from count and needs no slot in
        // Buckets.
        out += fmt::format("kova_request_duration_seconds_bucket{{request=\"{}\",le=\"+Inf\"}} {}\n", name,
                           l.count);
        out += fmt::format("kova_request_duration_seconds_sum{{request=\"{}\"}} {}\n", name, l.sum);
        out += fmt::format("kova_request_duration_seconds_count{{request=\"{}\"}} {}\n", name, l.count);
    }
    out += "# HELP kova_database_errors_total Requests that failed in the database.\n";
    out += "# TYPE kova_database_errors_total counter\n";
    // Atomics are read one by one, so these figures may be from slightly different moments.
    out += fmt::format("kova_database_errors_total {}\n", databaseErrors_.load());
    out += "# HELP kova_open_connections Client connections being served now.\n";
    out += "# TYPE kova_open_connections gauge\n";
    out += fmt::format("kova_open_connections {}\n", openConnections_.load());
    out += "# HELP kova_connections_dropped_total Connections the server ended or refused, by reason.\n";
    out += "# TYPE kova_connections_dropped_total counter\n";
    // The index is the numeric value of Drop, so DropNames must keep the enum's order or counts
    // appear under the wrong reason.
    for (std::size_t i = 0; i < DropNames.size(); ++i)
        out += fmt::format("kova_connections_dropped_total{{reason=\"{}\"}} {}\n", DropNames[i],
                           dropped_[i].load());
    return out;
}

}  // namespace kova
