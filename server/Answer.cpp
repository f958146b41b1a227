/*
 * Builds the replies that managers return and turns them into the JSON envelope that is sent. ok
 * keeps the default success status and only adds data, while refused sets status, code and message
 * together.
 */
#include "Answer.h"

#include "protocol/KovaProtocol.h"
#include "protocol/KovaResponse.h"

namespace kova {

Answer Answer::ok(q3d::Json data) {
    Answer a;
    a.data = std::move(data);
    return a;
}

Answer Answer::refused(int errorCode, std::string message) {
    Answer a;
    a.status = q3d::KovaProtocol::Failure;
    a.errorCode = errorCode;
    a.errorMsg = std::move(message);
    return a;
}

Answer Answer::notAuthorised() {
    return refused(NotProven, "the request does not carry this player's credential");
}

std::string Answer::envelope() const {
    q3d::KovaResponse r;
    r.status = status;
    r.statusMsg = status == q3d::KovaProtocol::Success ? "OK" : "FAILED";
    r.errorCode = errorCode;
    r.errorMsg = errorMsg;
    r.http_status = 200;
    r.data = data;
    r.credential = credential;
    q3d::Json j(r);
    // The member is left out, not sent empty, when no credential was issued.
    if (credential.empty()) j.erase("credential");
    return q3d::dumpCompact(j);
}

}  // namespace kova
