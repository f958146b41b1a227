#pragma once
// The two callback shapes of backend calls and start-up.
//   CallBackDelegate<T>: a backend call's answer, as a KovaResult<T>: status 100
//     (Constants::Success) or -100 (Constants::Failure), the value the request code yields (see
//     KovaHttpRequest.h), and the backend's envelope when it refused the request.
//   StatusCallBackDelegate: start-up, account linking and the ad layer, where the status is
//     the whole answer (100, -100, or an ad's own codes such as 300 and 400).
#include <functional>

#include "protocol/KovaResponse.h"
#include "protocol/Result.h"

namespace q3d {

template <class T>
using KovaResult = Result<T, KovaResponse>;

template <class T>
using CallBackDelegate = std::function<void(const KovaResult<T>&)>;
using StatusCallBackDelegate = std::function<void(int status)>;

// A callback that does nothing, for any answer (AppManager::EmptyMethod): the fire-and-forget
// calls pass it.
struct EmptyCallBack {
    template <class T>
    void operator()(const KovaResult<T>& /*answer*/) const {}
};

}  // namespace q3d
