/*
 * Flattens a statement's JSON into one CSV line. StatementCsvRow parses the text, TextAt pulls
 * each column's value out by its path, and CsvField quotes it where needed.
 */
#include "server/lrs/StatementExport.h"

#include <nlohmann/json.hpp>

#include <initializer_list>

namespace server::lrs {

namespace {

// A missing step or a null gives empty text. Strings come without their JSON quotes, other values
// as JSON text: false gives "false", so it differs from an absent value.
std::string TextAt(const nlohmann::json& value, std::initializer_list<const char*> path) {
    const nlohmann::json* at = &value;
    for (const char* key : path) {
        if (!at->is_object() || !at->contains(key)) {
            return {};
        }
        at = &(*at)[key];
    }
    return at->is_string() ? at->get<std::string>() : at->is_null() ? std::string() : at->dump();
}

} // namespace

// Inner quotes are doubled: 5" wide becomes "5"" wide".
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return quoted + "\"";
}

std::string StatementCsvRow(const std::string& document) {
    // With exceptions off, bad JSON gives a value that is no object, so the row is ten commas and
    // a line end.
    const nlohmann::json statement = nlohmann::json::parse(document, nullptr, false);
    std::string actor = TextAt(statement, {"actor", "mbox"});
    if (actor.empty()) {
        actor = TextAt(statement, {"actor", "name"});
    }
    // The order must match STATEMENT_CSV_HEADER.
    return CsvField(TextAt(statement, {"id"})) + ',' + CsvField(TextAt(statement, {"stored"})) + ',' +
           CsvField(TextAt(statement, {"timestamp"})) + ',' + CsvField(actor) + ',' +
           CsvField(TextAt(statement, {"verb", "id"})) + ',' + CsvField(TextAt(statement, {"object", "id"})) + ',' +
           CsvField(TextAt(statement, {"result", "success"})) + ',' +
           CsvField(TextAt(statement, {"result", "completion"})) + ',' +
           CsvField(TextAt(statement, {"result", "score", "raw"})) + ',' +
           CsvField(TextAt(statement, {"result", "score", "scaled"})) + ',' +
           CsvField(TextAt(statement, {"result", "response"})) + '\n';
}

} // namespace server::lrs
