/*
 * Turns script source into a flat vector of tokens that always ends with one End token. A single
 * pass keeps a position and a line counter. Blanks and the three comment forms are skipped first,
 * then the first character chooses the reader for an identifier or keyword, a number, a string or
 * a symbol. Keywords are matched without regard to case through an upper-cased Key. Errors raise
 * TScriptError carrying the current line, and DescribeToken turns a token back into words for
 * syntax errors.
 */
#include "platform/script/Tokenizer.h"

#include "core/NumberText.h"
#include "platform/script/ScriptError.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <map>

namespace platform::script {
namespace {

// Keys are upper case, so lookups must use Key, not Text; std::less<> allows lookup without
// building a new key.
const std::map<std::string, TTokenKind, std::less<>>& Keywords() {
    static const std::map<std::string, TTokenKind, std::less<>> keywords = {
        {"AND", TTokenKind::And},
        {"ARRAY", TTokenKind::Array},
        {"AS", TTokenKind::As},
        {"BEGIN", TTokenKind::Begin},
        {"CASE", TTokenKind::Case},
        {"CONST", TTokenKind::Const},
        {"DIV", TTokenKind::Div},
        {"DO", TTokenKind::Do},
        {"DOWNTO", TTokenKind::Downto},
        {"ELSE", TTokenKind::Else},
        {"END", TTokenKind::EndKw},
        {"EXCEPT", TTokenKind::Except},
        {"FINALLY", TTokenKind::Finally},
        {"FOR", TTokenKind::For},
        {"FUNCTION", TTokenKind::Function},
        {"IF", TTokenKind::If},
        {"IMPLEMENTATION", TTokenKind::Implementation},
        {"IN", TTokenKind::In},
        {"INTERFACE", TTokenKind::Interface},
        {"IS", TTokenKind::Is},
        {"MOD", TTokenKind::Mod},
        {"NIL", TTokenKind::Nil},
        {"NOT", TTokenKind::Not},
        {"OF", TTokenKind::Of},
        {"ON", TTokenKind::On},
        {"OUT", TTokenKind::Out},
        {"OR", TTokenKind::Or},
        {"PROCEDURE", TTokenKind::Procedure},
        {"PROGRAM", TTokenKind::Program},
        {"RAISE", TTokenKind::Raise},
        {"REPEAT", TTokenKind::Repeat},
        {"SHL", TTokenKind::Shl},
        {"SHR", TTokenKind::Shr},
        {"THEN", TTokenKind::Then},
        {"TO", TTokenKind::To},
        {"TRY", TTokenKind::Try},
        {"UNIT", TTokenKind::Unit},
        {"UNTIL", TTokenKind::Until},
        {"USES", TTokenKind::Uses},
        {"VAR", TTokenKind::Var},
        {"WHILE", TTokenKind::While},
        {"XOR", TTokenKind::Xor},
        {"TRUE", TTokenKind::True},
        {"FALSE", TTokenKind::False},
    };
    return keywords;
}

// ASCII only: a byte of 128 or above starts no identifier and ends up as an illegal character in
// ReadSymbol.
bool IsIdentStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHex(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

class TTokenizer {
public:
    explicit TTokenizer(std::string_view source) : s_(source) {}

    // Each token takes the line on which it starts, after blanks and comments are skipped; the
    // closing End token takes the line reached after trailing blanks.
    std::vector<TToken> Run() {
        std::vector<TToken> tokens;
        for (;;) {
            SkipBlanksAndComments();
            TToken token;
            token.Line = line_;
            if (pos_ >= s_.size()) {
                tokens.push_back(std::move(token));
                return tokens;
            }
            char c = s_[pos_];
            if (IsIdentStart(c))
                ReadIdentifier(token);
            else if (IsDigit(c) || (c == '$' && pos_ + 1 < s_.size() && IsHex(s_[pos_ + 1])))
                ReadNumber(token);
            else if (c == '\'' || c == '#')
                ReadString(token);
            else
                ReadSymbol(token);
            tokens.push_back(std::move(token));
        }
    }

private:
    [[noreturn]] void Fail(const std::string& text) { throw TScriptError(text, line_, "EScriptError"); }

    void SkipBlanksAndComments() {
        while (pos_ < s_.size()) {
            char c = s_[pos_];
            if (c == '\n') {
                ++line_;
                ++pos_;
            } else if (static_cast<unsigned char>(c) <= 32) {
                ++pos_;
            } else if (c == '/' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '/') {
                while (pos_ < s_.size() && s_[pos_] != '\n')
                    ++pos_;
            } else if (c == '{') {
                SkipUntil("}");
            } else if (c == '(' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '*') {
                SkipUntil("*)");
            } else {
                return;
            }
        }
    }

    void SkipUntil(std::string_view close) {
        int startLine = line_;
        // The search starts past the opener, one character for '{' and two for '(*', so in "(*)"
        // the '*' of the opener cannot close it. Comments do not nest: the first closer ends the
        // comment.
        std::size_t end = s_.find(close, pos_ + 1 + (close.size() == 2 ? 1 : 0));
        if (end == std::string_view::npos) {
            // The error is reported at the line where the comment opened, not at the end of the
            // file.
            line_ = startLine;
            Fail("Unterminated comment");
        }
        for (std::size_t i = pos_; i < end; ++i)
            if (s_[i] == '\n')
                ++line_;
        pos_ = end + close.size();
    }

    // Letters, digits and underscores; only ASCII letters are upper-cased into Key.
    void ReadIdentifier(TToken& token) {
        std::size_t start = pos_;
        while (pos_ < s_.size() && (IsIdentStart(s_[pos_]) || IsDigit(s_[pos_])))
            ++pos_;
        token.Text = std::string(s_.substr(start, pos_ - start));
        token.Key = token.Text;
        for (char& ch : token.Key)
            if (ch >= 'a' && ch <= 'z')
                ch = static_cast<char>(ch - 'a' + 'A');
        auto keyword = Keywords().find(token.Key);
        token.Kind = keyword == Keywords().end() ? TTokenKind::Identifier : keyword->second;
    }

    void ReadNumber(TToken& token) {
        if (s_[pos_] == '$') {
            ++pos_;
            std::uint64_t value = 0;
            while (pos_ < s_.size() && IsHex(s_[pos_])) {
                char h = s_[pos_++];
                // Checked before multiplying so the value cannot pass 64 bits: sixteen hex digits
                // fit, and a seventeenth digit that is not after leading zeros fails.
                if (value > 0x0FFFFFFFFFFFFFFFull)
                    Fail("Integer constant too large");
                // OR with 0x20 turns 'A'..'F' into 'a'..'f' before the offset is taken.
                value = value * 16 + static_cast<unsigned>(IsDigit(h) ? h - '0' : (h | 0x20) - 'a' + 10);
            }
            // A constant takes the smallest type that holds its value:
            // $7FFFFFFF is an Integer, $FFFFFFFF a Cardinal (4294967295),
            // beyond an Int64 of those bits ($FFFFFFFFFFFFFFFF is -1).
            token.Kind = TTokenKind::Integer;
            token.Integer = static_cast<std::int64_t>(value);
            return;
        }
        std::size_t start = pos_;
        while (pos_ < s_.size() && IsDigit(s_[pos_]))
            ++pos_;
        bool isFloat = false;
        // A dot counts as a decimal point only when a digit follows, so "1..5" reads as 1, DotDot,
        // 5 for ranges.
        if (pos_ + 1 < s_.size() && s_[pos_] == '.' && IsDigit(s_[pos_ + 1])) {
            isFloat = true;
            ++pos_;
            while (pos_ < s_.size() && IsDigit(s_[pos_]))
                ++pos_;
        }
        // An exponent needs digits after an optional sign; otherwise the position goes back, so
        // "2e" reads as the integer 2 followed by the identifier e.
        if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
            std::size_t save = pos_++;
            if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-'))
                ++pos_;
            if (pos_ < s_.size() && IsDigit(s_[pos_])) {
                isFloat = true;
                while (pos_ < s_.size() && IsDigit(s_[pos_]))
                    ++pos_;
            } else {
                pos_ = save;
            }
        }
        std::string text(s_.substr(start, pos_ - start));
        if (isFloat) {
            token.Kind = TTokenKind::Float;
            token.Float = core::DecimalToFloat(text);
            // Only this path checks for infinity; a decimal integer too large for 64 bits becomes
            // a Float without the check.
            if (!std::isfinite(token.Float))
                Fail("Floating-point constant out of range");
            return;
        }
        // The length test comes first so that stoull never sees more than 19 digits, which always
        // fit in 64 bits: 9223372036854775808 has 19 digits but exceeds the Int64 maximum and
        // becomes a Float.
        if (text.size() > 19 || std::stoull(text) > 9223372036854775807ull) {
            // A decimal constant beyond 64 bits is a floating-point value.
            token.Kind = TTokenKind::Float;
            token.Float = core::DecimalToFloat(text);
            return;
        }
        token.Kind = TTokenKind::Integer;
        token.Integer = static_cast<std::int64_t>(std::stoull(text));
    }

    // A literal is a run of quoted parts and #codes with nothing between them, joined into one
    // Text, as in 'a'#13#10'b'. Any other character, even a blank, ends it.
    void ReadString(TToken& token) {
        token.Kind = TTokenKind::String;
        while (pos_ < s_.size() && (s_[pos_] == '\'' || s_[pos_] == '#')) {
            if (s_[pos_] == '#') {
                ++pos_;
                unsigned value = 0;
                bool any = false;
                if (pos_ < s_.size() && s_[pos_] == '$') {
                    ++pos_;
                    // The loop stops once the value reaches 256, so the digits cannot overflow:
                    // #300 stops at 300 and fails, while #65 gives code 65.
                    while (pos_ < s_.size() && IsHex(s_[pos_]) && value < 256) {
                        char h = s_[pos_++];
                        value = value * 16 + (IsDigit(h) ? h - '0' : (h | 0x20) - 'a' + 10);
                        any = true;
                    }
                } else {
                    while (pos_ < s_.size() && IsDigit(s_[pos_]) && value < 256) {
                        value = value * 10 + (s_[pos_++] - '0');
                        any = true;
                    }
                }
                // A '#' with no digits after it also fails.
                if (!any || value > 255)
                    Fail("Invalid character code");
                token.Text += static_cast<char>(value);
                continue;
            }
            ++pos_;
            for (;;) {
                // A quoted part may not cross a line end; two quotes in a row stand for one quote
                // character.
                if (pos_ >= s_.size() || s_[pos_] == '\n' || s_[pos_] == '\r')
                    Fail("Unterminated string");
                if (s_[pos_] == '\'') {
                    if (pos_ + 1 < s_.size() && s_[pos_ + 1] == '\'') {
                        token.Text += '\'';
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                token.Text += s_[pos_++];
            }
        }
    }

    void ReadSymbol(TToken& token) {
        char c = s_[pos_];
        // '\0' stands in for the next character at the end of input, so two-character symbols
        // simply do not match there.
        char next = pos_ + 1 < s_.size() ? s_[pos_ + 1] : '\0';
        auto two = [&](TTokenKind kind) {
            token.Kind = kind;
            pos_ += 2;
        };
        auto one = [&](TTokenKind kind) {
            token.Kind = kind;
            pos_ += 1;
        };
        switch (c) {
        case ':':
            return next == '=' ? two(TTokenKind::Assign) : one(TTokenKind::Colon);
        case '<':
            if (next == '>')
                return two(TTokenKind::NotEqual);
            return next == '=' ? two(TTokenKind::LessEqual) : one(TTokenKind::Less);
        case '>':
            return next == '=' ? two(TTokenKind::GreaterEqual) : one(TTokenKind::Greater);
        case '.':
            return next == '.' ? two(TTokenKind::DotDot) : one(TTokenKind::Dot);
        case '+':
            return one(TTokenKind::Plus);
        case '-':
            return one(TTokenKind::Minus);
        case '*':
            return one(TTokenKind::Star);
        case '/':
            return one(TTokenKind::Slash);
        case '=':
            return one(TTokenKind::Equal);
        case '(':
            return one(TTokenKind::LParen);
        case ')':
            return one(TTokenKind::RParen);
        case '[':
            return one(TTokenKind::LBracket);
        case ']':
            return one(TTokenKind::RBracket);
        case ',':
            return one(TTokenKind::Comma);
        case ';':
            return one(TTokenKind::Semicolon);
        default:
            break;
        }
        // Eight bytes fit the longest form, "#255" plus its terminator.
        char shown[8];
        std::snprintf(shown, sizeof shown, "#%d", static_cast<unsigned char>(c));
        // Printable characters are shown quoted; control bytes, DEL and high bytes are shown as a
        // #code.
        Fail(std::string("Illegal character in input file: ") +
             (static_cast<unsigned char>(c) > 32 && c != 127 ? std::string("'") + c + "'"
                                                             : std::string(shown)));
    }

    std::string_view s_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

} // namespace

std::string DescribeToken(const TToken& token) {
    switch (token.Kind) {
    case TTokenKind::End:
        return "end of file";
    case TTokenKind::Identifier:
        return "identifier '" + token.Text + "'";
    case TTokenKind::Integer:
    case TTokenKind::Float:
        return "number";
    case TTokenKind::String:
        return "string constant";
    default:
        break;
    }
    // Keywords keep their upper-case Key from ReadIdentifier, so they are shown as such; symbols
    // have an empty Key.
    if (!token.Key.empty())
        return "'" + token.Key + "'";
    // The entries follow the order of the symbol kinds from Assign to DotDot, so the kind minus
    // Assign indexes this table; adding a symbol kind means adding its text here in the same
    // place.
    static const std::array<const char*, 20> symbols = {":=", "+", "-", "*", "/", "=", "<>", "<", ">", "<=",
                                                        ">=", "(", ")", "[", "]", ",", ";",  ":", ".", ".."};
    int index = static_cast<int>(token.Kind) - static_cast<int>(TTokenKind::Assign);
    if (index >= 0 && index < static_cast<int>(symbols.size()))
        return std::string("'") + symbols[index] + "'";
    return "token";
}

std::vector<TToken> Tokenize(std::string_view source) {
    // The tokenizer only views the source, so the source must stay alive until Run returns.
    return TTokenizer(source).Run();
}

} // namespace platform::script
