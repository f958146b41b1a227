#pragma once
// The JSON envelope of every backend answer; member names are the field names.
#include <string>

#include "platform/fields.h"
#include "platform/json.h"

namespace q3d {

struct KovaResponse {
    int status = 0;  // 100 when the backend carried the operation out
    std::string statusMsg;
    int errorCode = 0;
    std::string errorMsg;
    int http_status = 0;
    Json data;  // per request code: records, one record, a number or nothing
    // The player's credential when this answer issues one (a first save, a login's look-up);
    // it belongs to the profile the answer carries. Never logged.
    std::string credential;
    Q3D_FIELDS(KovaResponse, status, statusMsg, errorCode, errorMsg, http_status, data, credential)
};

}  // namespace q3d
