#pragma once
// The typed credentials the authentication client posts: a plain record, written as JSON with its member names as
// keys in declaration order.

#include <string>

struct UserCredentials {
    std::string username;
    std::string password;

    std::string ToJson() const;
};
