#pragma once
// The outcome of an operation that can fail, as its callback receives it or a call returns it:
// a status and the typed value the operation produced, if any.
//
// The status is one of the game's own values, the ones its backend uses on the wire:
// KovaProtocol::Success (100) or KovaProtocol::Failure (-100). A success may carry no value
// (a look-up that found nothing); a failure may still carry what was produced before it
// failed. A failure the other side explained (the backend refused the request) also carries
// that explanation, typed `Why`, so a caller can tell a refusal from an answer that never came.
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/contract.h"
#include "protocol/KovaProtocol.h"

namespace q3d {

template <class T, class Why = std::monostate>
class [[nodiscard]] Result {
  public:
    // What a result holds as its value: nothing at all for Result<void>.
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    Result(int status, std::optional<Value> value, std::optional<Why> why = std::nullopt)
        : status_(status), value_(std::move(value)), why_(std::move(why)) {
        Q3D_ASSERT(status == KovaProtocol::Success || status == KovaProtocol::Failure,
                   "a result's status is Success (100) or Failure (-100)");
    }

    static Result success() { return {KovaProtocol::Success, std::nullopt}; }
    static Result success(Value value) requires(!std::is_void_v<T>) {
        return {KovaProtocol::Success, std::move(value)};
    }
    static Result failure() { return {KovaProtocol::Failure, std::nullopt}; }
    static Result refused(Why why) { return {KovaProtocol::Failure, std::nullopt, std::move(why)}; }

    int status() const { return status_; }
    bool ok() const { return status_ == KovaProtocol::Success; }
    explicit operator bool() const { return ok(); }

    // The value, or null when the operation produced none.
    const Value* value() const requires(!std::is_void_v<T>) { return value_ ? &*value_ : nullptr; }
    // Why the other side refused, or null when it did not (a success, or no answer at all).
    const Why* refusal() const { return why_ ? &*why_ : nullptr; }

  private:
    int status_;
    std::optional<Value> value_;
    std::optional<Why> why_;
};

}  // namespace q3d
