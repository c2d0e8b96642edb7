/*
 * Turns SQL text into the driver's form in one left-to-right pass: quoted runs and comments are
 * copied whole through CopyUntil, "::" passes as it stands, each ":Name" becomes "?" with Name
 * recorded in order, and every other character is copied, so "a = :x or b = :x" gives "a = ? or b
 * = ?" and the names x, x.
 */
#include "conversion/scripts/SqlParamText.h"

namespace conversion {

namespace {

bool IsNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Copies a quoted run or a comment starting at i; answers the index after it.
std::size_t CopyUntil(const std::string& sql, std::size_t i, const std::string& end, std::string& out) {
    const std::size_t close = sql.find(end, i);
    // An unclosed quote or comment is copied to the end of the text, so "'abc" comes out
    // unchanged.
    const std::size_t stop = close == std::string::npos ? sql.size() : close + end.size();
    out.append(sql, i, stop - i);
    return stop;
}

} // namespace

TSqlParamText ParseSqlParams(const std::string& sql) {
    TSqlParamText result;
    std::size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        if (c == '\'' || c == '"') {
            // The opening quote is appended first and the search starts after it, so the quote
            // cannot close its own run.
            i = CopyUntil(sql, i + 1, std::string(1, c), result.Sql.append(1, c));
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            i = CopyUntil(sql, i, "\n", result.Sql);
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            i = CopyUntil(sql, i, "*/", result.Sql);
        } else if (c == ':' && i + 1 < sql.size() && sql[i + 1] == ':') {
            result.Sql += "::";
            i += 2;
        } else if (c == ':' && i + 1 < sql.size() && IsNameChar(sql[i + 1])) {
            std::size_t end = i + 1;
            while (end < sql.size() && IsNameChar(sql[end]))
                ++end;
            result.Names.push_back(sql.substr(i + 1, end - i - 1));
            result.Sql += '?';
            i = end;
        } else {
            result.Sql += c;
            ++i;
        }
    }
    return result;
}

} // namespace conversion
