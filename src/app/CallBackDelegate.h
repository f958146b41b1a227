#pragma once
// The two callback shapes of backend calls and start-up. `status` is 100 (Constants::Success)
// or -100 (Constants::Failure); `response` is the result object of the request code (see
// KovaHttpRequest.h), empty when there is none.
#include <any>
#include <functional>

namespace q3d {

using CallBackDelegate = std::function<void(int status, const std::any& response)>;
using StatusCallBackDelegate = std::function<void(int status)>;

}  // namespace q3d
