/*
 * Parses RTF into a TRichDocument in one forward pass over the bytes. Read dispatches braces,
 * control sequences and text. Each group pushes a copy of the enclosing GroupState and pops it on
 * close, so formatting set inside a group ends with it. Control words either switch the group's
 * destination or change its attributes and alignment, and characters go to whatever that
 * destination collects: font names, colour entries or runs of the current paragraph. Text runs
 * consult the font and colour tables when they start, and the result is normalized before it is
 * returned.
 */
#include "platform/richedit/RtfReader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <map>
#include <optional>

namespace platform::richedit {

namespace {

// Table sizes a document can claim; entries beyond them are ignored.
constexpr std::size_t MaxFonts = 4096;
constexpr std::size_t MaxColors = 4096;
// Bounds the stored control word; longer words are still consumed in full but compared on their
// first 32 letters.
constexpr std::size_t MaxControlWordLength = 32;
// 24 half points, a 12 point size, is used when the text gives no \fs or a size of 0 or less.
constexpr int DefaultSizeHalfPoints = 24;

enum class Destination { Text, FontTable, ColorTable, Skip };

struct FontEntry {
    std::string Name;
    unsigned char Charset = canvas::DEFAULT_CHARSET;
    canvas::TFontPitch Pitch = canvas::TFontPitch::fpDefault;
};

struct GroupState {
    Destination Dest = Destination::Text;
    int FontNumber = -1;  // -1: the default font
    TCharAttributes Attr; // FontName resolved when text is kept
    TParaAlignment Alignment = TParaAlignment::Left;
    int UnicodeSkip = 1;
};

// Code points of Windows-1252 bytes 0x80 to 0x9F (0 where undefined).
constexpr std::array<std::uint16_t, 32> kWin1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char Win1252Of(long codePoint) {
    if (codePoint < 0)
        codePoint += 65536;
    if ((codePoint >= 0 && codePoint < 0x80) || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<char>(codePoint);
    // Other code points are looked up in the table, and a hit gives 0x80 plus its index; anything
    // else becomes '?'.
    for (std::size_t i = 0; i < kWin1252High.size(); ++i)
        if (kWin1252High[i] != 0 && kWin1252High[i] == codePoint)
            return static_cast<char>(0x80 + i);
    return '?';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsSkippedDestination(std::string_view word) {
    static constexpr std::string_view kSkipped[] = {"info",         "stylesheet",
                                                    "pict",         "object",
                                                    "header",       "headerl",
                                                    "headerr",      "headerf",
                                                    "footer",       "footerl",
                                                    "footerr",      "footerf",
                                                    "footnote",     "fldinst",
                                                    "xe",           "tc",
                                                    "listtable",    "listoverridetable",
                                                    "rsidtbl",      "generator",
                                                    "themedata",    "colorschememapping",
                                                    "latentstyles", "datastore",
                                                    "xmlnstbl",     "filetbl",
                                                    "revtbl",       "bkmkstart",
                                                    "bkmkend",      "nonshppict",
                                                    "shpinst",      "pgdsctbl",
                                                    "annotation",   "atnid"};
    // Groups opened by these words are dropped whole, since the Reader keeps none of their
    // content.
    return std::find(std::begin(kSkipped), std::end(kSkipped), word) != std::end(kSkipped);
}

class Reader {
public:
    Reader(std::string_view rtf, const TCharAttributes& defaults) : in_(rtf), defaults_(defaults) {
        // The base state holds the plain attributes, so defaults_ supply colour, charset and pitch
        // until a font table entry resolves them.
        stack_.push_back(PlainState());
        // The default document holds one paragraph; it is cleared so that paragraphs come only
        // from \par and the end of input.
        document_.Paragraphs.clear();
    }

    TRichDocument Read() {
        while (pos_ < in_.size()) {
            const char c = in_[pos_++];
            switch (c) {
            case '{':
                OpenGroup();
                break;
            case '}':
                CloseGroup();
                break;
            case '\\':
                ControlSequence();
                break;
            case '\r':
            case '\n':
                // Raw line ends in RTF carry no text; only \par and an escaped line end make
                // paragraphs.
                break;
            default:
                Character(c);
                break;
            }
        }
        // Text cut short: what was read so far is the document.
        if (!current_.Runs.empty() || document_.Paragraphs.empty())
            document_.Paragraphs.push_back(std::move(current_));
        document_.Normalize();
        return std::move(document_);
    }

private:
    GroupState& State() { return stack_.back(); }

    GroupState PlainState() const {
        GroupState state;
        state.Attr = defaults_;
        state.Attr.FontName.clear();
        state.Attr.SizeHalfPoints = DefaultSizeHalfPoints;
        state.Attr.Style = 0;
        state.Attr.Color = defaults_.Color;
        return state;
    }

    bool Skipping() const { return overflow_ > 0 || stack_.back().Dest == Destination::Skip; }

    void OpenGroup() {
        skipChars_ = 0;
        // Beyond MaxRtfDepth a group is not pushed but counted, and Skipping drops all text until
        // the counted groups are closed again.
        if (overflow_ > 0 || stack_.size() >= static_cast<std::size_t>(MaxRtfDepth)) {
            ++overflow_;
            return;
        }
        stack_.push_back(stack_.back());
        groupStart_ = true;
    }

    void CloseGroup() {
        skipChars_ = 0;
        if (overflow_ > 0) {
            --overflow_;
            return;
        }
        // The bottom state is never popped, so a stray closing brace leaves the formatting as it
        // is.
        if (stack_.size() > 1)
            stack_.pop_back();
    }

    // Reads a control word's name and parameter, or a control symbol.
    void ControlSequence() {
        const bool atGroupStart = groupStart_;
        groupStart_ = false;
        if (pos_ >= in_.size())
            return;
        const char c = in_[pos_];
        // A backslash followed by anything but a letter is a control symbol of that one character.
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++pos_;
            ControlSymbol(c, atGroupStart);
            return;
        }
        std::string word;
        while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_]))) {
            if (word.size() < MaxControlWordLength)
                word += in_[pos_];
            ++pos_;
        }
        std::optional<long> parameter;
        bool negative = false;
        // A minus sign is part of the parameter only when a digit follows it.
        if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() &&
            std::isdigit(static_cast<unsigned char>(in_[pos_ + 1]))) {
            negative = true;
            ++pos_;
        }
        if (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_]))) {
            // Any number of digits; the value saturates at the int range.
            long long value = 0;
            while (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_]))) {
                // For example, \fs99999999999 stops at 2147483647, which ClampSize then brings to
                // 3276.
                value = std::min<long long>(value * 10 + (in_[pos_] - '0'), std::numeric_limits<int>::max());
                ++pos_;
            }
            parameter = static_cast<long>(negative ? -value : value);
        }
        // One blank after the control word is its delimiter and belongs to no text.
        if (pos_ < in_.size() && in_[pos_] == ' ')
            ++pos_;
        if (skipChars_ > 0 && word != "bin") {
            --skipChars_;
            return;
        }
        ControlWord(word, parameter, atGroupStart);
    }

    void ControlSymbol(char c, bool atGroupStart) {
        switch (c) {
        case '*':
            // An ignorable destination: kept only when it is one we read,
            // and we read none of the marked ones.
            (void)atGroupStart;
            State().Dest = Destination::Skip;
            return;
        case '\'': {
            int value = 0;
            int digits = 0;
            // Up to two hex digits form one byte, taken as it stands, so \'e9 gives byte 0xE9.
            while (digits < 2 && pos_ < in_.size() && HexValue(in_[pos_]) >= 0) {
                value = value * 16 + HexValue(in_[pos_++]);
                ++digits;
            }
            if (digits > 0)
                Character(static_cast<char>(value));
            return;
        }
        case '\\':
        case '{':
        case '}':
            Character(c);
            return;
        case '~':
            Character('\xA0');
            return;
        case '_':
            Character('-');
            return;
        case '\r':
        case '\n':
            // A backslash before a raw line end counts as \par.
            Word("par", std::nullopt);
            return;
        default:
            if (skipChars_ > 0)
                --skipChars_;
            return;
        }
    }

    void ControlWord(const std::string& word, std::optional<long> parameter, bool atGroupStart) {
        if (word == "fonttbl") {
            State().Dest = Destination::FontTable;
            return;
        }
        if (word == "colortbl") {
            State().Dest = Destination::ColorTable;
            return;
        }
        // A skipped destination stays skipped for the rest of its group and for all groups inside
        // it, since they copy the destination.
        if (IsSkippedDestination(word)) {
            State().Dest = Destination::Skip;
            return;
        }
        if (word == "bin") {
            // Binary data of the given length, bounded by what remains.
            const long length = std::max<long>(parameter.value_or(0), 0);
            // The step is clamped to the remaining input, so pos_ never passes in_.size().
            pos_ += std::min<std::size_t>(static_cast<std::size_t>(length), in_.size() - pos_);
            return;
        }
        (void)atGroupStart;
        Word(word, parameter);
    }

    void Word(const std::string& word, std::optional<long> parameter) {
        auto& state = State();
        // A missing parameter counts as 1, so \b turns bold on and \b0 turns it off.
        const long value = parameter.value_or(1);
        switch (state.Dest) {
        case Destination::Skip:
            return;
        case Destination::FontTable:
            FontTableWord(word, value);
            return;
        case Destination::ColorTable:
            // Colour words set the pending entry and mark it as given; the entry is stored when
            // its ';' arrives in Character.
            if (word == "red")
                color_[0] = static_cast<int>(std::clamp<long>(value, 0, 255)), colorSet_ = true;
            else if (word == "green")
                color_[1] = static_cast<int>(std::clamp<long>(value, 0, 255)), colorSet_ = true;
            else if (word == "blue")
                color_[2] = static_cast<int>(std::clamp<long>(value, 0, 255)), colorSet_ = true;
            return;
        case Destination::Text:
            break;
        }
        auto& attr = state.Attr;
        const auto setStyle = [&](canvas::TFontStyles bit) {
            if (value != 0)
                attr.Style |= bit;
            else
                attr.Style &= ~bit;
        };
        // \sect, \page and \row end a paragraph as \par does, and \cell becomes a blank below.
        if (word == "par" || word == "sect" || word == "page" || word == "row") {
            EndParagraph();
        } else if (word == "line") {
            Character(LineBreak);
        } else if (word == "tab") {
            Character('\t');
        } else if (word == "cell") {
            Character(' ');
        } else if (word == "plain") {
            const auto alignment = state.Alignment;
            const auto dest = state.Dest;
            const int skip = state.UnicodeSkip;
            state = PlainState();
            state.Alignment = alignment;
            state.Dest = dest;
            state.UnicodeSkip = skip;
        } else if (word == "pard") {
            state.Alignment = TParaAlignment::Left;
        } else if (word == "ql") {
            state.Alignment = TParaAlignment::Left;
        } else if (word == "qr") {
            state.Alignment = TParaAlignment::Right;
        } else if (word == "qc") {
            state.Alignment = TParaAlignment::Center;
        } else if (word == "qj") {
            state.Alignment = TParaAlignment::Justify;
        } else if (word == "f") {
            state.FontNumber = static_cast<int>(value);
        } else if (word == "deff") {
            defaultFont_ = static_cast<int>(value);
        } else if (word == "fs") {
            // \fs0 or a negative size goes back to 24 half points instead of the smallest size.
            attr.SizeHalfPoints = value > 0 ? ClampSize(value) : DefaultSizeHalfPoints;
        } else if (word == "b") {
            setStyle(canvas::fsBold);
        } else if (word == "i") {
            setStyle(canvas::fsItalic);
        } else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" || word == "uldash" ||
                   word == "ulth" || word == "ulwave") {
            setStyle(canvas::fsUnderline);
        } else if (word == "ulnone") {
            attr.Style &= ~canvas::fsUnderline;
        } else if (word == "strike" || word == "striked") {
            setStyle(canvas::fsStrikeOut);
        } else if (word == "cf") {
            // Indices outside the colour table, or entries given without any colour word, give the
            // default colour.
            attr.Color = ColorAt(value);
        } else if (word == "uc") {
            state.UnicodeSkip = static_cast<int>(std::clamp<long>(value, 0, 8));
        } else if (word == "u") {
            Character(Win1252Of(value));
            skipChars_ = state.UnicodeSkip;
        } else if (word == "emdash") {
            // These words stand for single Windows-1252 bytes and are inserted like any other
            // character.
            Character('\x97');
        } else if (word == "endash") {
            Character('\x96');
        } else if (word == "bullet") {
            Character('\x95');
        } else if (word == "lquote") {
            Character('\x91');
        } else if (word == "rquote") {
            Character('\x92');
        } else if (word == "ldblquote") {
            Character('\x93');
        } else if (word == "rdblquote") {
            Character('\x94');
        }
    }

    void FontTableWord(const std::string& word, long value) {
        if (word == "f") {
            // \f opens a new font entry, so a name, charset or pitch from an earlier entry does
            // not carry over.
            fontNumber_ = static_cast<int>(value);
            fontName_.clear();
            fontEntry_ = FontEntry{};
        } else if (word == "fcharset") {
            fontEntry_.Charset = static_cast<unsigned char>(std::clamp<long>(value, 0, 255));
        } else if (word == "fprq") {
            fontEntry_.Pitch = value == 1   ? canvas::TFontPitch::fpFixed
                               : value == 2 ? canvas::TFontPitch::fpVariable
                                            : canvas::TFontPitch::fpDefault;
        }
    }

    canvas::TColor ColorAt(long index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= colors_.size() || !colors_[index])
            return defaults_.Color;
        return *colors_[index];
    }

    void Character(char c) {
        if (Skipping())
            return;
        if (skipChars_ > 0) {
            --skipChars_;
            return;
        }
        auto& state = State();
        switch (state.Dest) {
        case Destination::FontTable:
            if (c == ';') {
                // A new font number is stored only while the table has room; a number already
                // present may still be replaced.
                if (fontNumber_ >= 0 && (fonts_.size() < MaxFonts || fonts_.count(fontNumber_))) {
                    // Blanks around the name are cut before ClampFontName; a name of only blanks
                    // is stored empty, which FontName later treats as no name.
                    const auto first = fontName_.find_first_not_of(' ');
                    const auto last = fontName_.find_last_not_of(' ');
                    fontEntry_.Name = first == std::string::npos
                                          ? std::string()
                                          : ClampFontName(fontName_.substr(first, last - first + 1));
                    fonts_[fontNumber_] = fontEntry_;
                }
                fontName_.clear();
            } else if (fontName_.size() < 2 * MaxFontNameLength) {
                fontName_ += c;
            }
            return;
        case Destination::ColorTable:
            if (c == ';') {
                // An entry without any colour word is stored as empty, so ColorAt gives the
                // default colour for its index; the index counts every stored entry, empty ones
                // included.
                if (colors_.size() < MaxColors)
                    colors_.push_back(colorSet_ ? std::optional<canvas::TColor>(
                                                      canvas::RGB(color_[0], color_[1], color_[2]))
                                                : std::nullopt);
                color_ = {0, 0, 0};
                colorSet_ = false;
            }
            return;
        case Destination::Skip:
            return;
        case Destination::Text:
            break;
        }
        // Each character sets the paragraph's alignment, so the alignment in force at the last
        // added character, or at \par, wins.
        current_.Alignment = state.Alignment;
        // A new run starts when the font number or any attribute but the name changes. state.Attr
        // is compared rather than the run's resolved attributes, so a charset taken from the font
        // table does not split runs.
        if (current_.Runs.empty() || state.FontNumber != runFont_ || !SameButName(state.Attr, runAttr_)) {
            runFont_ = state.FontNumber;
            runAttr_ = state.Attr;
            TCharAttributes attributes = state.Attr;
            attributes.FontName = FontName(state.FontNumber, attributes);
            current_.Runs.push_back({std::string(), attributes});
        }
        current_.Runs.back().Text += c;
    }

    static bool SameButName(const TCharAttributes& a, const TCharAttributes& b) {
        return a.SizeHalfPoints == b.SizeHalfPoints && a.Style == b.Style && a.Color == b.Color &&
               a.Charset == b.Charset && a.Pitch == b.Pitch;
    }

    std::string FontName(int number, TCharAttributes& attributes) const {
        // A negative number means the default font, and an unknown number also falls back to the
        // \deff font.
        auto found = fonts_.find(number < 0 ? defaultFont_ : number);
        if (found == fonts_.end())
            found = fonts_.find(defaultFont_);
        // With no usable entry, the run takes the caller's font name and keeps the group's charset
        // and pitch.
        if (found == fonts_.end() || found->second.Name.empty())
            return defaults_.FontName;
        attributes.Charset = found->second.Charset;
        attributes.Pitch = found->second.Pitch;
        return found->second.Name;
    }

    void EndParagraph() {
        // The paragraph takes the alignment in force at its \par, and the next paragraph starts
        // with it.
        current_.Alignment = State().Alignment;
        document_.Paragraphs.push_back(std::move(current_));
        current_ = TRichParagraph{};
        current_.Alignment = State().Alignment;
    }

    std::string_view in_;
    std::size_t pos_ = 0;
    TCharAttributes defaults_;
    std::vector<GroupState> stack_;
    int overflow_ = 0;
    bool groupStart_ = false;
    int skipChars_ = 0;

    std::map<int, FontEntry> fonts_;
    int defaultFont_ = 0;
    int fontNumber_ = -1;
    std::string fontName_;
    FontEntry fontEntry_;
    std::vector<std::optional<canvas::TColor>> colors_;
    std::array<int, 3> color_{0, 0, 0};
    bool colorSet_ = false;

    TRichDocument document_{};
    TRichParagraph current_;
    int runFont_ = -2;
    TCharAttributes runAttr_;
};

} // namespace

bool IsRtf(std::string_view data) {
    // Only the first five bytes are tested: "{\rtf" must come at the very start, with no leading
    // blanks.
    return data.substr(0, 5) == "{\\rtf";
}

TRichDocument ReadRtf(std::string_view rtf, const TCharAttributes& defaults) {
    Reader reader(rtf, defaults);
    return reader.Read();
}

TRichDocument ReadRichText(std::string_view data, const TCharAttributes& defaults) {
    // Anything else is read as plain text in the default attributes.
    if (IsRtf(data))
        return ReadRtf(data, defaults);
    return TRichDocument::FromPlainText(data, defaults);
}

} // namespace platform::richedit
