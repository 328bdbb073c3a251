// How a command says no. Throwing a Refusal undoes whatever the command has done to the records.
#pragma once

#include <stdexcept>
#include <string>

#include "base/value.h"

namespace apsis::server {

// The "error_code" of the main API and the "ce" of the real-time service.
enum class ErrorCode {
    kMalformed = -100,
    kUnknownCommand = -101,
    kBadSignature = -102,
    kForbidden = -103,
    kNotFound = -104,
    kNoMoney = -105,
    kFenceBroken = -106,
    kTooLarge = -107,
    kRepeated = -108,
    kNickTaken = -109,
    kNickMarkup = -110,
    kInternal = -199,
    kOldSession = -210,
};

class Refusal : public std::runtime_error {
public:
    Refusal(ErrorCode code, const std::string& reason) : std::runtime_error(reason), code_(code) {}

    int code() const { return static_cast<int>(code_); }
    // {error_code, error_message}
    Value toAnswer() const { return Value::record({{"error_code", code()}, {"error_message", what()}}); }

private:
    ErrorCode code_;
};

inline void require(bool condition, ErrorCode code, const char* reason) {
    if (!condition) throw Refusal(code, reason);
}

}  // namespace apsis::server
