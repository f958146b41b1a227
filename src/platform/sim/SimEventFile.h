#pragma once
// What the simulated outside services share: each writes every call it receives as one JSON
// line ({"at": local time, "event": name, ...}) to its own file in the data folder, so a
// person (or a test) can read what the game reported; and each answers its asynchronous
// calls on the main thread in a later frame, as the real SDKs do.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/json.h"

namespace q3d::sim {

class SimEventFile {
  public:
    // The file is bounded like the log: past maxBytes it moves to "<name>.1" and starts anew.
    explicit SimEventFile(std::string fileName, std::size_t maxBytes = std::size_t{4} * 1024 * 1024)
        : fileName_(std::move(fileName)), maxBytes_(maxBytes) {}

    // Appends {"at": now, "event": event} merged with the members of `fields`.
    void write(const std::string& event, const Json& fields = Json::object()) const;
    std::filesystem::path path() const;
    // Every line written so far, parsed (tests and the developer screen).
    std::vector<Json> lines() const;

  private:
    std::string fileName_;
    std::size_t maxBytes_;
};

// Runs `fn` at the start of the first frame after the current one (never inside this call).
void deliverLater(std::function<void()> fn);

// The later answers of one service object: dropped if the object is gone by then (the
// program or a test installed another), so they never reach a destroyed one.
class Deliveries {
  public:
    void later(std::function<void()> fn) const;

  private:
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};
// Drops every delivery not yet made (tests start from a clean state).
void dropPendingDeliveries();

}  // namespace q3d::sim
