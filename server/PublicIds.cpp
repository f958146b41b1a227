/*
 * Derives the id by hashing a prefixed userId, so no mapping needs storing.
 */
#include "PublicIds.h"

#include "Credentials.h"

namespace kova {

std::string PublicIds::of(const std::string& userId) {
    std::string id(1, 'p');
    id.append(Credentials::digest(std::string("kova-public-id:").append(userId)), 0, 16);
    return id;
}

}  // namespace kova
