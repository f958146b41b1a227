/*
 * Turns each call into one line of an event file and holds no state besides, so a user id is an
 * event of its own and is not attached to later messages.
 */
#pragma once
// Our simulated crash-reporting service: calls go to "crash-reports.jsonl".
#include <string>

#include "platform/crashreport.h"
#include "platform/sim/SimEventFile.h"

namespace q3d::sim {

class CrashReportService final : public CrashReporter {
  public:
    void log(const std::string& message) override { file_.write("log", {{"message", message}}); }
    void setUserId(const std::string& id) override { file_.write("setUserId", {{"userId", id}}); }
    bool collectionEnabled() const override { return true; }

    const SimEventFile& file() const { return file_; }

  private:
    SimEventFile file_{"crash-reports.jsonl"};
};

}  // namespace q3d::sim
