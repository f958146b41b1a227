#pragma once
// What every stack screen implements. The screen manager calls Init right after a push with
// the record given to pushScreen, CleanUp right after a pop, and OnBtnBack when the back key
// is pressed while the screen is on top (each screen decides what back means). A screen
// says which type it is, so the manager finds screens placed in a scene without reading
// class names.
#include <any>
#include <functional>

#include "platform/log.h"
#include "ui/ScreenType.h"

namespace q3d {

// A screen's own data record (InfoData, LoaderData, ...), passed by value.
using ScreenData = std::any;
// A callback of a data record; an empty one means "none".
using Callback = std::function<void()>;

class IScreen {
  public:
    virtual ~IScreen() = default;
    virtual ScreenType screenType() const = 0;
    virtual void Init(const ScreenData& data) = 0;
    virtual void CleanUp() = 0;
    virtual void OnBtnBack() = 0;
};

// The record a screen expects, or nullptr (logged) when the caller passed something else.
template <class T>
const T* expectScreenData(const ScreenData& data) {
    const T* record = std::any_cast<T>(&data);
    if (!record) log::error("The passed object is not of expected type");
    return record;
}

}  // namespace q3d
