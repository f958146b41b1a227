#pragma once
// What a manager answers: the envelope of every reply, good or refused.
#include <string>

#include "platform/json.h"
#include "protocol/KovaProtocol.h"

namespace kova {

struct Answer {
    // errorCode values of refusals.
    static constexpr int BadRequest = 400;
    static constexpr int NotProven = 403;
    static constexpr int UnknownRequest = 404;
    static constexpr int Timeout = 408;  // the request did not arrive in full by its deadline
    static constexpr int TooLarge = 413;
    // The player deleted their data or was banned: the game wipes itself and blocks.
    static constexpr int Closed = q3d::KovaProtocol::ClosedPlayer;
    static constexpr int Internal = 500;
    static constexpr int Busy = 503;  // a connection refused: too many open

    int status = 100;
    int errorCode = 0;
    std::string errorMsg;
    q3d::Json data;
    // A credential issued with this answer, for the profile it carries (the last of a list).
    std::string credential;

    static Answer ok(q3d::Json data = nullptr);
    static Answer refused(int errorCode, std::string message);
    // The one refusal for a request without the player's credential: it says nothing about
    // whether the player exists.
    static Answer notAuthorised();

    // The envelope as sent (HTTP status 200 always; the outcome is in "status").
    std::string envelope() const;
};

}  // namespace kova
