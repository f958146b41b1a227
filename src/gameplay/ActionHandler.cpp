/*
 * Delivers a named action by giving sendToHandlers a callback that invokes onAction on each
 * handler.
 */
#include "gameplay/ActionHandler.h"

#include "platform/engine/Dispatch.h"

namespace q3d {

void sendAction(const GameObject& target, const std::string& action) {
    sendToHandlers<ActionHandler>(target, [&action](ActionHandler& h) { h.onAction(action); });
}

}  // namespace q3d
