#pragma once
// Who may open one more connection. Each client address holds at most perAddress connections,
// so one machine cannot take every connection the server has; all together hold at most
// total. A trusted proxy's connections carry many players' requests (each request names its
// own client in X-Forwarded-For, and one connection serves several), so they are not capped
// by address: the proxy caps its clients itself, and the total still holds.
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace kova {

class ConnectionLimits {
  public:
    enum class Verdict { Admitted, AddressFull, ServerFull };

    ConnectionLimits(int perAddress, int total, std::vector<std::string> trustedProxies);

    // Admitted connections are counted until release() of the same address.
    Verdict admit(const std::string& address);
    void release(const std::string& address);

  private:
    const int perAddress_;
    const int total_;
    const std::vector<std::string> trustedProxies_;
    std::mutex mutex_;
    std::unordered_map<std::string, int> open_;
    int openInAll_ = 0;
};

}  // namespace kova
