#pragma once
// Round-trip times per request name, merged from the load threads, printed as a Markdown
// table: count, requests per second, p50 and p99 in milliseconds, failures.
#include <map>
#include <string>
#include <vector>

namespace kova::load {

class LatencyTable {
  public:
    void add(const std::string& name, double micros, bool failed);
    void merge(const LatencyTable& other);
    // seconds: the length of the measured run.
    std::string markdown(double seconds) const;
    std::size_t failures() const;

  private:
    struct Samples {
        std::vector<double> micros;
        std::size_t failed = 0;
    };
    std::map<std::string, Samples> byName_;
};

}  // namespace kova::load
