#pragma once
// The store's own credential (kept in the data folder, made at random on first start) and the pupils' accounts:
// the "registered" statement the game's login looks for.

#include "server/lrs/LrsRequestHandler.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace server::lrs {

class StatementStore;

constexpr const char* REGISTERED_VERB = "http://adlnet.gov/expapi/verbs/registered";
constexpr const char* CREDENTIAL_FILE = "lrs-credential.json";

// `bytes` random bytes from the system's entropy source as lower-case hexadecimal text.
std::string RandomHex(std::size_t bytes);

// Reads <dataFolder>/lrs-credential.json; when it does not exist, makes a user and a key of 64 hexadecimal
// characters each and writes them there, readable by the owner only. Empty, with an error line, on failure.
std::optional<LrsCredential> LoadOrCreateCredential(const std::filesystem::path& dataFolder);

// The account statement of a pupil: actor mailbox name@mailDomain, the registered verb, and the password under the
// extension key larkmoorLink + "password" (the form the game's login matches).
nlohmann::ordered_json RegisteredStatement(const std::string& name, const std::string& password,
                                           const std::string& larkmoorLink, const std::string& mailDomain);

enum class AddPupilOutcome { Added, AlreadyRegistered, Invalid, Failed };

// Stores the account statement unless the mailbox already has one. Names and passwords with blanks or an at sign
// are refused: the login removes blanks from what is typed, so such an account could never log in.
AddPupilOutcome AddPupil(StatementStore& store, const std::string& name, const std::string& password,
                         const std::string& larkmoorLink, const std::string& mailDomain);

} // namespace server::lrs
