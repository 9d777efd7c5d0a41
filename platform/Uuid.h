#pragma once
// Random (version 4) UUIDs in their lower-case text form: the ids that statements get when they enter the outbox.

#include <string>

namespace platform {

std::string NewUuid();
// True for the 8-4-4-4-12 hexadecimal form, either case.
bool IsUuid(const std::string& text);

} // namespace platform
