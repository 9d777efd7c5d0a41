#pragma once
// The forms a stored statement is given back in: "exact" as stored, "ids" with agents, groups, activities and
// verbs cut to what identifies them, "canonical" with each language map cut to the reader's language.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace server::lrs {

enum class StatementFormat { Exact, Ids, Canonical };

// `languages` in the order of the reader's Accept-Language; a map without any of them keeps its first entry.
nlohmann::ordered_json FormatStatement(const nlohmann::ordered_json& stored, StatementFormat format,
                                       const std::vector<std::string>& languages);
std::vector<std::string> AcceptedLanguages(const std::string& header);

} // namespace server::lrs
