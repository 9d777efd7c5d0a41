#pragma once
// The store's statements as researchers download them: one JSON document a line, or CSV rows with the columns of
// STATEMENT_CSV_HEADER. Used by larkmoor-server --export-statements and the teachers' data page.

#include <string>

namespace server::lrs {

inline constexpr const char* STATEMENT_CSV_HEADER =
    "id,stored,timestamp,actor,verb,object,success,completion,score_raw,score_scaled,response\n";

// One CSV row (with its line end) of a stored statement's JSON text; a text that is not JSON gives empty fields.
std::string StatementCsvRow(const std::string& document);
// A CSV field, quoted when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& text);

} // namespace server::lrs
