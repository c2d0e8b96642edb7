#pragma once
// The words of the script language.
#include <cstdint>
#include <string>

namespace platform::script {

enum class TTokenKind : std::uint8_t {
    End,
    Identifier,
    Integer,
    Float,
    String,
    // symbols
    Assign,
    Plus,
    Minus,
    Star,
    Slash,
    Equal,
    NotEqual,
    Less,
    Greater,
    LessEqual,
    GreaterEqual,
    LParen,
    RParen,
    LBracket,
    RBracket,
    Comma,
    Semicolon,
    Colon,
    Dot,
    DotDot,
    // keywords
    And,
    Array,
    As,
    Begin,
    Case,
    Const,
    Div,
    Do,
    Downto,
    Else,
    EndKw,
    Except,
    Finally,
    For,
    Function,
    If,
    Implementation,
    In,
    Interface,
    Is,
    Mod,
    Nil,
    Not,
    Of,
    On,
    Or,
    Out,
    Procedure,
    Program,
    Raise,
    Repeat,
    Shl,
    Shr,
    Then,
    To,
    Try,
    Unit,
    Until,
    Uses,
    Var,
    While,
    Xor,
    True,
    False
};

struct TToken {
    TTokenKind Kind = TTokenKind::End;
    int Line = 1;
    std::string Text; // identifier as written, or the string literal's value
    std::string Key;  // identifier in upper case
    std::int64_t Integer = 0;
    double Float = 0;
};

// How a token is shown in a syntax error.
std::string DescribeToken(const TToken& token);

} // namespace platform::script
