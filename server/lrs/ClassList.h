#pragma once
// Class lists: a CSV of pupils (name, password, optional class; a first row "name,..." is a heading, a byte order
// mark from a spreadsheet is skipped) added to or updated in the accounts, each row refused with its reason. Used
// by --import-pupils and the teachers' pages.

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

namespace server::lrs {

class StatementStore;
class AccountBook;

// One row of a class list that was not imported, and why (never the password).
struct RefusedRow {
    std::size_t line = 0;
    std::string name;
    std::string reason;
};

// The fields of one CSV line (double quotes around a field, "" inside them for a quote; "," or ";" between).
std::vector<std::string> CsvFields(const std::string& line);

// Adds or updates every account of the class list; the refused rows are returned. Each account's registered
// statement goes into the store. A teacher named in a class list stays a teacher.
std::vector<RefusedRow> ImportPupils(std::istream& csv, StatementStore& store, AccountBook& book,
                                     const std::string& larkmoorLink, const std::string& mailDomain,
                                     std::size_t* imported = nullptr);

} // namespace server::lrs
