/*
 * Counts open connections per address and in total under one mutex. Each Admitted verdict must be
 * paired with one release of the same address; a refusal counts nothing and needs none.
 */
#include "ConnectionLimits.h"

#include <algorithm>

namespace kova {

ConnectionLimits::ConnectionLimits(int perAddress, int total, std::vector<std::string> trustedProxies)
    : perAddress_(perAddress), total_(total), trustedProxies_(std::move(trustedProxies)) {}

ConnectionLimits::Verdict ConnectionLimits::admit(const std::string& address) {
    // The proxy list is const, so it is read without the lock.
    const bool proxy =
        std::find(trustedProxies_.begin(), trustedProxies_.end(), address) != trustedProxies_.end();
    const std::lock_guard lock(mutex_);
    if (openInAll_ >= total_) return Verdict::ServerFull;
    auto [it, added] = open_.try_emplace(address, 0);
    if (!proxy && it->second >= perAddress_) return Verdict::AddressFull;
    ++it->second;
    ++openInAll_;
    return Verdict::Admitted;
}

void ConnectionLimits::release(const std::string& address) {
    const std::lock_guard lock(mutex_);
    const auto it = open_.find(address);
    if (it == open_.end()) return;
    --openInAll_;
    // Dropping the entry at zero keeps the map from growing with past visitors.
    if (--it->second == 0) open_.erase(it);
}

}  // namespace kova
