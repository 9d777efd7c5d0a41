/*
 * Reads a class list as CSV text and adds or updates an account for each valid row. ImportPupils
 * takes one line at a time, has CsvFields split it, and passes the result to AddAccount; rows that
 * fail are logged and collected, and the import goes on with the next line. Rows accepted before a
 * refused one therefore stay imported.
 */
#include "server/lrs/ClassList.h"

#include "platform/Log.h"
#include "server/lrs/LrsAccounts.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace server::lrs {

// Commas and semicolons both separate fields outside quotes, and a doubled quote inside quotes
// stands for one: the line "Lee, ""Jo""";pw gives the fields Lee, "Jo" and pw. An unclosed quote
// runs to the end of the line.
std::vector<std::string> CsvFields(const std::string& line) {
    // Starting with one field means that even an empty line yields one, which is how ImportPupils
    // recognises it.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',' || c == ';') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    for (std::string& field : fields) {
        // Blanks are trimmed even if they stood inside quotes; the \r is what a Windows line end
        // leaves after getline.
        const auto first = field.find_first_not_of(" \t\r");
        const auto last = field.find_last_not_of(" \t\r");
        field = first == std::string::npos ? std::string() : field.substr(first, last - first + 1);
    }
    return fields;
}

std::vector<RefusedRow> ImportPupils(std::istream& csv, StatementStore& store, AccountBook& book,
                                     const std::string& larkmoorLink, const std::string& mailDomain,
                                     std::size_t* imported) {
    std::vector<RefusedRow> refused;
    std::map<std::string, std::size_t> seen; // name: line
    std::size_t count = 0;
    std::string line;
    for (std::size_t number = 1; std::getline(csv, line); ++number) {
        // The mark has to go before the split, or the heading would not compare equal to "name".
        if (number == 1 && line.size() >= 3 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) {
            line.erase(0, 3); // a byte order mark from a spreadsheet
        }
        const std::vector<std::string> fields = CsvFields(line);
        if (fields.size() == 1 && fields[0].empty()) {
            continue; // an empty line
        }
        std::string first = fields[0];
        std::transform(first.begin(), first.end(), first.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (number == 1 && first == "name") {
            continue; // the heading
        }
        RefusedRow row{number, fields[0], ""};
        if (fields.size() < 2 || fields.size() > 3) {
            row.reason = "a row needs a name, a password and optionally a class (" + std::to_string(fields.size()) +
                         " fields found)";
        } else if (const auto it = seen.find(fields[0]); it != seen.end()) {
            row.reason = "the name is on line " + std::to_string(it->second) + " already";
        } else {
            server::lrs::Account account;
            account.name = fields[0];
            // A row ending in a separator, such as Ann;pw; has three fields and the same empty
            // class as a row with two.
            account.className = fields.size() == 3 ? fields[2] : std::string();
            if (const auto existing = book.ByName(account.name)) {
                account.role = existing->role; // a teacher in a class list stays a teacher
            }
            std::string problem;
            const auto outcome =
                server::lrs::AddAccount(store, book, account, fields[1], larkmoorLink, mailDomain, true, &problem);
            if (outcome == server::lrs::AddPupilOutcome::Added || outcome == server::lrs::AddPupilOutcome::Updated) {
                // Only accepted names are remembered, so a later row may still succeed with a name
                // refused earlier.
                seen.emplace(fields[0], number);
                ++count;
                continue;
            }
            row.reason = problem;
        }
        platform::LogWarning("Accounts: line " + std::to_string(number) + " of the class list refused: " + row.reason);
        refused.push_back(row);
    }
    if (imported != nullptr) {
        *imported = count;
    }
    return refused;
}

} // namespace server::lrs
